/*
 * Tests a weighted random table: the weights are summed into cumulative positions, and a number
 * drawn between zero and the total selects the entry whose span contains it. Most cases replace
 * the generator with a fixed draw to check the lookup exactly; one uses the real generator. Two
 * small math helpers are checked at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/FrequencyArray.h"
#include "toolkit/FuncMath.h"

namespace {

using Table = FrequencyArray<int>;

// Entry i gets the value i + 10, so no entry can be confused with 0, the default returned when
// nothing matches.
Table WithDraw(std::vector<float> weights, float r) {
    std::vector<Table::Element> list;
    for (std::size_t i = 0; i < weights.size(); ++i) list.push_back({weights[i], static_cast<int>(i) + 10});
    return Table(list, [r](float, float) { return r; });
}

TEST(FrequencyArray, BuildsCumulativePositions) {
    const Table t = WithDraw({1, 2, 3}, 0);
    EXPECT_EQ(t.FrequencyPosition, (std::vector<float>{0, 1, 3, 6}));
    EXPECT_EQ(t.FrequencyLength, 6.0f);
}

TEST(FrequencyArray, BoundariesGoToTheEarlierEntry) {
    // The edges are 0, 1, 3 and 6. A draw of 3 touches the second and third entries and goes to
    // the second, 11; 6.5 lies past the total and gives the default.
    struct Case {
        float r;
        int value;
    } cases[] = {{0, 10}, {0.5f, 10}, {1, 10}, {1.5f, 11}, {3, 11}, {3.01f, 12}, {6, 12}, {6.5f, 0}};
    for (const Case& c : cases) EXPECT_EQ(WithDraw({1, 2, 3}, c.r).GetRandomValue(), c.value) << "r=" << c.r;
}

TEST(FrequencyArray, ZeroWeights) {
    // r = 0 goes to entry 0 even at weight 0; a zero-weight entry after it is never reached.
    EXPECT_EQ(WithDraw({0, 2}, 0).GetRandomValue(), 10);
    // The positions are 0, 1, 1, 2: a draw of 1 stops at the first entry, and 1.5 lands in the
    // third.
    EXPECT_EQ(WithDraw({1, 0, 1}, 1).GetRandomValue(), 10);
    EXPECT_EQ(WithDraw({1, 0, 1}, 1.5f).GetRandomValue(), 12);
}

TEST(FrequencyArray, EmptyTableGivesDefault) {
    FrequencyArray<std::string> empty({});
    EXPECT_EQ(empty.FrequencyPosition, std::vector<float>{0});
    EXPECT_EQ(empty.GetRandomValue(), "");
}

TEST(FrequencyArray, DefaultDrawCoversTheWholeRange) {
    // The draw asks for [0, total]; with the real generator every entry with weight comes up.
    Table t({{1, 1}, {0, 2}, {1, 3}});
    bool saw1 = false, saw3 = false;
    // With two equally likely values, missing one in 2000 draws is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int v = t.GetRandomValue();
        ASSERT_NE(v, 2);
        saw1 |= v == 1;
        saw3 |= v == 3;
    }
    EXPECT_TRUE(saw1 && saw3);
    for (int i = 0; i < 1000; ++i) {
        const float r = FrequencyArrayRandomRange(2.0f, 5.0f);
        ASSERT_TRUE(r >= 2.0f && r <= 5.0f);
    }
}

TEST(FuncMath, IsBeetweenEitherOrder) {
    EXPECT_TRUE(FuncMath::isBeetween(5, 7, 3));
    EXPECT_TRUE(FuncMath::isBeetween(7, 7, 3));
    EXPECT_TRUE(FuncMath::isBeetween(3, 3, 7));
    EXPECT_FALSE(FuncMath::isBeetween(2, 7, 3));
    EXPECT_FALSE(FuncMath::isBeetween(8, 3, 7));
    // Zero counts as positive here.
    EXPECT_EQ(FuncMath::laydau(0), 1);
    EXPECT_EQ(FuncMath::laydau(-0.1f), -1);
}

}  // namespace
