#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "toolkit/MonoHelper.h"

namespace {

// Hands out scripted bytes and counts how many were asked for.
struct ScriptedBytes {
    std::vector<std::uint8_t> bytes;
    std::size_t used = 0;
    MonoHelper::ByteSource Source() {
        return [this] {
            EXPECT_LT(used, bytes.size()) << "shuffle asked for more bytes than scripted";
            return used < bytes.size() ? bytes[used++] : std::uint8_t{0};
        };
    }
};

std::vector<int> Iota(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ShuffleList, EmptyAndSingleDrawNothing) {
    ScriptedBytes script;
    std::vector<int> empty;
    MonoHelper::ShuffleList(empty, script.Source());
    std::vector<int> one{7};
    MonoHelper::ShuffleList(one, script.Source());
    EXPECT_EQ(script.used, 0u);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ShuffleList, PairRedrawsTopBytesThenSwapsOrKeeps) {
    // n = 2: bytes 254 and 255 are rejected, then b % 2 picks the slot for the last position.
    ScriptedBytes keep{{255, 254, 1}};
    std::vector<int> a{10, 20};
    MonoHelper::ShuffleList(a, keep.Source());
    EXPECT_EQ(keep.used, 3u);
    EXPECT_EQ(a, (std::vector<int>{10, 20}));

    ScriptedBytes swap{{254, 0}};
    std::vector<int> b{10, 20};
    MonoHelper::ShuffleList(b, swap.Source());
    EXPECT_EQ(swap.used, 2u);
    EXPECT_EQ(b, (std::vector<int>{20, 10}));
}

TEST(ShuffleList, DeckFillsLastPositionFirstAndRejectsFrom208) {
    // For 52 cards only bytes 0..207 are kept; 208 is redrawn, then 3 % 52 = 3 goes to slot 51.
    std::vector<std::uint8_t> bytes{208, 3};
    for (int n = 51; n > 1; --n) bytes.push_back(0);  // always pick slot 0 for the rest
    ScriptedBytes script{bytes};
    std::vector<int> deck = Iota(52);
    MonoHelper::ShuffleList(deck, script.Source());
    EXPECT_EQ(script.used, bytes.size());
    EXPECT_EQ(deck[51], 3);
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(52));
}

TEST(ShuffleList, WorksOnFixedArrays) {
    ScriptedBytes script{{0, 0}};
    std::array<char, 3> letters{'a', 'b', 'c'};
    MonoHelper::ShuffleList(letters, script.Source());
    // n=3: k=0 swaps a<->c giving c,b,a; n=2: k=0 swaps c<->b giving b,c,a.
    EXPECT_EQ(letters, (std::array<char, 3>{'b', 'c', 'a'}));
}

TEST(ShuffleList, LongListsFinishAndStayAPermutation) {
    // More than 255 elements cannot be indexed by one byte; this must end, not spin.
    std::vector<int> big = Iota(1000);
    MonoHelper::ShuffleList(big);
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(1000));
    EXPECT_NE(big, Iota(1000));  // 1 in 1000! of failing
}

TEST(ShuffleList, LongListsUseWideDrawsAboveTheByteLimit) {
    // 256 elements: the first step reads eight bytes as one big-endian number (here 5 -> slot 5);
    // from 255 elements down it is back to single bytes (all 0 -> slot 0).
    std::vector<std::uint8_t> bytes{0, 0, 0, 0, 0, 0, 0, 5};
    for (int n = 255; n > 1; --n) bytes.push_back(0);
    ScriptedBytes script{bytes};
    std::vector<int> v = Iota(256);
    MonoHelper::ShuffleList(v, script.Source());
    EXPECT_EQ(script.used, bytes.size());
    EXPECT_EQ(v[255], 5);
}

TEST(ShuffleList, CryptoSourceGivesEveryOrderOfThree) {
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 600 && seen.size() < 6; ++i) {
        std::vector<int> v = Iota(3);
        MonoHelper::ShuffleList(v);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
