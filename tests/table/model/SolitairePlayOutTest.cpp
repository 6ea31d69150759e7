// The fast move listing, next play-out move and greedy check against a plain reading of the
// rules: every candidate pair tested with isMoveCorrect, in the documented order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/table/model/TablePosition.h"

using namespace table_test;
using Kind = SolitaireHolderInfo::Type;

namespace {

// Sources are gathered once in a fixed order, then tried against each foundation and after that
// each tableau pile, so results run by destination first and source second. The tests compare
// lists element by element, which makes this order part of what they check.
std::vector<SolitaireMoveInfo> ReferenceListing(SolitairePlayingData& game, int d) {
    auto& h = game.Holder;
    struct Source {
        SolitaireHolderInfo* pile;
        int offset;
    };
    std::vector<Source> sources;
    std::vector<std::pair<int, Source>> tableau;
    for (auto& pile : h.PlayHolders) {
        // Offset 0 is the top card and -1 the one under it. The walk ends at the first null; a
        // card with InUse false is skipped but does not end it.
        for (int off = 0; pile.GetPlayableCard(off) != nullptr; --off) {
            if (pile.GetPlayableCard(off)->InUse) tableau.push_back({-off, {&pile, off}});
        }
    }
    // Depth is the sort key, so top cards come before deeper ones. The sort has to be stable to
    // keep cards of equal depth in pile order.
    std::stable_sort(tableau.begin(), tableau.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& t : tableau) sources.push_back(t.second);
    auto& stock = h.Stock();
    const int count = stock.Count(), r = stock.RHolderIndex;
    // r is the waste top, or -1 when nothing is turned, and j counts cards ahead of it. With 24
    // cards, r = -1 and d = 3, j = 0 is skipped and j = 3, 6 ... 24 give entries 2, 5 ... 23.
    for (int j = 0; r + j <= count - 1; ++j) {
        if (r + j < 0) continue;
        if (j % d == 0 || r + j == count - 1) sources.push_back({&stock, j});
    }
    // Cards reached once the stock starts over. The extra 1 stands for position -1: with 24 cards,
    // r = 5, d = 3 and j = 2 the offset is 22, and 5 + 22 - 25 is entry 2. One card can thus be
    // listed under two offsets.
    for (int j = 0; j < count; ++j) {
        if (j % d == d - 1 || j == count - 1) sources.push_back({&stock, count + 1 + j - r});
    }
    std::vector<SolitaireMoveInfo> moves;
    auto consider = [&](const Source& s, SolitaireHolderInfo& to) {
        SolitaireMoveInfo m;
        m.From = s.pile;
        m.To = &to;
        m.FromOffset = s.offset;
        if (h.isMoveCorrect(m)) moves.push_back(m);
    };
    for (auto& f : h.ResultHolders) {
        for (auto& s : sources) {
            if (s.pile->type == Kind::Reverse || s.offset == 0) consider(s, f);
        }
    }
    for (auto& t : h.PlayHolders) {
        for (auto& s : sources) {
            if (s.pile != &t) consider(s, t);
        }
    }
    return moves;
}

// The hint listing: the same candidates under the hint test, its Ace flags cleared first.
std::vector<SolitaireMoveInfo> ReferenceHintListing(SolitairePlayingData& game, int d) {
    auto& h = game.Holder;
    // The flags are members of the holder, so values left by an earlier listing could change this
    // one's answers.
    h.hasTickMoveA_Spade = h.hasTickMoveA_Club = h.hasTickMoveA_Diamond = h.hasTickMoveA_Heart = false;
    std::vector<SolitaireMoveInfo> moves;
    for (auto& m : ReferenceListing(game, d)) {
        if (h.isMoveHintCorrect(m)) moves.push_back(m);
    }
    return moves;
}

std::optional<SolitaireMoveInfo> ReferenceHint(SolitairePlayingData& game) {
    std::vector<SolitaireMoveInfo> kept;
    for (auto& m : ReferenceListing(game, game.Difficulity)) {
        // A King at index 0 of its pile would only trade one empty pile for another, and a
        // play-out taking that move could repeat it without end.
        auto* card = m.From->GetPlayableCard(m.FromOffset);
        if (m.From->type == Kind::Play && m.To->type == Kind::Play &&
            (card->Holders.size() >= 2 || (card->value == SolitaireCardInfo::Value::K && card->GetHolderIndex() == 0)))
            continue;
        kept.push_back(m);
    }
    if (kept.empty()) return std::nullopt;
    auto& stock = game.Holder.Stock();
    // The first move that can be made at once wins: one from the tableau or a foundation, or one
    // whose stock card is the current waste top.
    for (auto& m : kept) {
        if (m.From->type != Kind::Reverse || m.From->GetPlayableCard(m.FromOffset)->GetHolderIndex() == stock.RHolderIndex)
            return m;
    }
    auto key = [&](const SolitaireMoveInfo& m) { return m.FromOffset >= 0 ? m.FromOffset : m.FromOffset + stock.Count() + 1; };
    // Only stock cards that still have to be drawn are left here, so the nearest one ahead is
    // chosen. Stability keeps the listing order for one card with several destinations,
    // foundations first.
    std::stable_sort(kept.begin(), kept.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    return kept.front();
}

bool ReferenceSolveable(const std::vector<SolitaireCardInfo>& cards, int d) {
    SolitairePlayingData game(cards, d);
    while (auto move = ReferenceHint(game)) {
        // A wanted card deeper in the stock can't be moved yet. One draw is played instead and the
        // hint is asked again, until the card is the waste top.
        if (move->From->type == Kind::Reverse && move->FromOffset != 0) move = game.Holder.GetReverseMove(game.Difficulity);
        game.Holder.MoveCard(*move);
    }
    for (auto& f : game.Holder.ResultHolders) {
        if (f.Count() <= 12) return false;
    }
    return true;
}

std::vector<std::string> Texts(const std::vector<SolitaireMoveInfo>& moves) {
    std::vector<std::string> out;
    for (const auto& m : moves) out.push_back(MoveText(m));
    return out;
}

std::string Text(const std::optional<SolitaireMoveInfo>& move) { return move ? MoveText(*move) : "none"; }

TEST(PlayOut, FastListingsAndHintMatchThePlainRulesAlongRandomGames) {
    SolitaireRandom random(12345);
    for (int round = 0; round < 120; ++round) {
        const int d = round % 2 == 0 ? 1 : 3;
        auto cards = round % 3 == 0 ? SolitairePlayingData::NewCardListRandomShuffle()
                                    : SolitairePlayingData::NewRandomCardList(0.0f, random);
        SolitairePlayingData game(cards, d);
        // A random walk over legal moves and draws, with some undos, so odd positions come up.
        std::vector<SolitaireMoveInfo> history;
        for (int step = 0; step < 150; ++step) {
            ASSERT_EQ(Texts(game.Holder.GetAllAvailableMove(d)), Texts(ReferenceListing(game, d))) << Describe(game);
            ASSERT_EQ(Texts(game.Holder.GetAllAvailableHintMove(d)), Texts(ReferenceHintListing(game, d))) << Describe(game);
            ASSERT_EQ(Text(game.GetHintInfo()), Text(ReferenceHint(game))) << Describe(game);
            auto moves = game.Holder.GetAllAvailableMove(d);
            std::erase_if(moves, [](auto& m) { return m.From->type == Kind::Reverse && m.FromOffset != 0; });
            // With 4 moves left, picks 0 to 3 play one, 4 draws, and 5 undoes the latest move, or
            // draws when the history is empty.
            const int pick = random.Range(0, static_cast<int>(moves.size()) + 2);
            if (pick == static_cast<int>(moves.size()) + 1 && !history.empty()) {
                game.Holder.ReverseMoveCard(history.back());
                history.pop_back();
                continue;
            }
            SolitaireMoveInfo move = pick < static_cast<int>(moves.size()) ? moves[static_cast<size_t>(pick)] : game.Holder.GetReverseMove(d);
            // Checks the draw as well, which is illegal when there is nothing to draw; the walk of
            // this round then ends.
            if (!game.Holder.isMoveCorrect(move)) break;
            game.Holder.MoveCard(move);
            history.push_back(move);
        }
    }
}

TEST(PlayOut, IsSolveableMatchesThePlainPlayOut) {
    SolitaireRandom random(777);
    int solved = 0;
    for (int round = 0; round < 200; ++round) {
        const int d = round % 2 == 0 ? 1 : 3;
        // Rounds divisible by 4 are even, so the shuffled deals are played with draw 1, and draw 3
        // gets easy deals.
        auto cards = round % 4 == 0 ? SolitairePlayingData::NewCardListRandomShuffle()
                                    : SolitairePlayingData::NewRandomCardList(0.0f, random);
        const bool expected = ReferenceSolveable(cards, d);
        ASSERT_EQ(SolitairePlayingData::isSolveable(cards, d), expected) << round;
        solved += expected;
    }
    // Without enough solved deals the comparison above could pass on false against false alone.
    EXPECT_GT(solved, 20);
}

// Deals and play-outs recorded from the play-out as it was before it was rewritten for speed:
// the rewrite must play every one to the same number of moves and the same end.
std::vector<SolitaireCardInfo> DealFromCodes(const std::string& codes) {
    // The position of a letter in each string is its enum number, so "2S" becomes value 1 and suit
    // 3. CodesOf uses the same two strings for the way back.
    std::vector<SolitaireCardInfo> cards;
    for (size_t i = 0; i + 1 < codes.size(); i += 2) {
        const auto value = std::string_view("A23456789TJQK").find(codes[i]);
        const auto suit = std::string_view("HCDS").find(codes[i + 1]);
        cards.emplace_back(static_cast<SolitaireCardInfo::Value>(value), static_cast<SolitaireCardInfo::Type>(suit));
    }
    return cards;
}

std::string CodesOf(const std::vector<SolitaireCardInfo>& cards) {
    std::string out;
    for (const auto& c : cards) {
        out += "A23456789TJQK"[c.ValueNumber()];
        out += "HCDS"[c.TypeNumber()];
    }
    return out;
}

TEST(PlayOut, PlaysTheRecordedDealsToTheRecordedEnd) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/tests/table/model/RecordedPlayOuts.txt");
    ASSERT_TRUE(in) << "RecordedPlayOuts.txt";
    int rows = 0;
    int draws[4] = {};
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind, codes;
        int seed = 0, draw = 0, moves = 0, solved = 0;
        ASSERT_TRUE(fields >> kind >> seed >> draw >> moves >> solved >> codes) << line;
        const std::vector<SolitaireCardInfo> deal = DealFromCodes(codes);
        ASSERT_EQ(deal.size(), 52u) << line;
        // The generators still make the recorded deals from the same seeds.
        if (kind == "easy") {
            SolitaireRandom random(static_cast<uint32_t>(seed));
            ASSERT_EQ(CodesOf(SolitairePlayingData::NewRandomCardList(0.0f, random)), codes) << line;
        } else {
            // Takes the top byte of each 32-bit output, so the generator and the shift both belong
            // to the recorded deals: changing either gives other cards for the same seed.
            std::mt19937 bytes(static_cast<uint32_t>(seed));
            ASSERT_EQ(CodesOf(SolitairePlayingData::NewCardListRandomShuffle(
                          [&bytes] { return static_cast<std::uint8_t>(bytes() >> 24); })),
                      codes)
                << line;
        }
        const SolitairePlayingData::PlayOutResult result = SolitairePlayingData::PlayOut(deal, draw);
        EXPECT_EQ(result.moves, moves) << line;
        EXPECT_EQ(result.solved, solved == 1) << line;
        EXPECT_EQ(SolitairePlayingData::isSolveable(deal, draw), solved == 1) << line;
        ++rows;
        ++draws[draw];
    }
    // Fixed totals keep a shortened file from passing. As 400 and 400 add up to 800, no row has
    // another draw count.
    EXPECT_EQ(rows, 800);
    EXPECT_EQ(draws[1], 400);
    EXPECT_EQ(draws[3], 400);
}

}  // namespace
