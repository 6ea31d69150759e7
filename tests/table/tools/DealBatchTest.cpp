// The deal tool: every deal it writes is what its line claims, its batches and lists read back,
// and the stored deals the game ships are real play-outs.

#include "table/tools/DealBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "table/model/SolitaireRandom.h"
#include "table/tools/Tool.h"
#include "tests/engine/store/TempDir.h"

namespace {

using deal_batch::Category;

// The deal of a card text, as the stage reader would deal it; empty when it is not 52 cards.
std::vector<SolitaireCardInfo> Cards(const std::string& text) {
    std::vector<SolitaireCardInfo> cards;
    // The numbers go into the enums by plain casts, so the card text must use the same numbering
    // as Value and Type.
    for (const auto& c : SolitairePlayingSaveData::CardInfosFromString(text))
        cards.emplace_back(static_cast<SolitaireCardInfo::Value>(c.value), static_cast<SolitaireCardInfo::Type>(c.type));
    return cards;
}

// A record is honest when its cards are 52 distinct cards whose play-out gives its numbers.
void ExpectHonest(const SavedSolitaire& record, int draw) {
    const std::vector<SolitaireCardInfo> cards = Cards(record.cards);
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps a deal of the
    // wrong size out of PlayOut.
    ASSERT_EQ(cards.size(), 52u) << record.cards;
    // The set drops repeats, so a deal with one card twice has 52 entries but only 51 distinct
    // pairs.
    std::set<std::pair<int, int>> distinct;
    for (const auto& c : cards) distinct.insert({c.ValueNumber(), c.TypeNumber()});
    EXPECT_EQ(distinct.size(), 52u);
    // Playing the same cards with the same draw count must give the recorded result again, so this
    // check relies on PlayOut being repeatable.
    const deal_batch::Deal replay = deal_batch::PlayOut(cards, draw);
    EXPECT_EQ(replay.moves, record.move);
    EXPECT_EQ(replay.solved ? "yes" : "no", record.IsSolved);
}

// The range is half open: for bounds 0 and 100, a deal of 99 moves fits and one of 100 does not.
void ExpectInCategory(const SavedSolitaire& record, const Category& category) {
    EXPECT_EQ(record.IsSolved, category.solved ? "yes" : "no");
    EXPECT_GE(record.move, category.lower);
    EXPECT_LT(record.move, category.upper);
}

TEST(DealBatchTest, EveryBatchDealIsInItsCategoryAndReplaysToItsLine) {
    for (const int draw : {1, 3}) {
        SolitaireRandom random(7);
        // Draw 3 rarely plays 180 moves and more; its batch is allowed to miss that one.
        const auto text = deal_batch::MakeBatch(draw, random, draw == 1 ? 200000 : 2000);
        // Only draw 3 may come back empty. A draw 3 batch that is found still goes through every
        // check below, and an empty draw 1 batch fails at the next line.
        if (draw == 3 && !text) continue;
        ASSERT_TRUE(text) << "draw " << draw;
        const std::vector<SavedSolitaire> records = deal_batch::ReadDealList(*text);
        ASSERT_EQ(records.size(), 4u) << "the first deal is kept";
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE("draw " + std::to_string(draw) + " deal " + std::to_string(i));
            // Records are matched to categories by position, so the batch has to be written in the
            // order of BatchCategories().
            ExpectInCategory(records[i], deal_batch::BatchCategories()[i]);
            ExpectHonest(records[i], draw);
        }
        // Rebuilding the whole text from the parsed records catches what the reader would silently
        // skip, such as a stray blank line. Each card takes two characters, hence 104 for 52
        // cards; a solved deal of 120 moves reads "yesa120a", then those 104 characters, then CR
        // LF.
        std::string expected;
        for (const SavedSolitaire& r : records) {
            EXPECT_EQ(r.cards.size(), 104u);
            expected += r.IsSolved + "a" + std::to_string(r.move) + "a" + r.cards + "\r\n";
        }
        EXPECT_EQ(*text, expected) << "each line is result, a, moves, a, the card text, CR LF";
    }
}

TEST(DealBatchTest, TheSearchIsBoundedAndMissesAnImpossibleCategory) {
    SolitaireRandom random(1);
    // Equal bounds make an empty range, so no deal can match and the search has to stop at its
    // limit of 50.
    EXPECT_FALSE(deal_batch::FindDeal({0, 0, true}, 1, random, 50)) << "no move count is below 0";
    EXPECT_FALSE(deal_batch::FindDeal({100000, 100001, true}, 1, random, 50));
    const auto easy = deal_batch::FindDeal({0, 100, true}, 1, random, 200000);
    ASSERT_TRUE(easy);
    EXPECT_TRUE(easy->solved);
    EXPECT_LT(easy->moves, 100);
}

TEST(DealBatchTest, ListsReadBackKeepingTheFirstRecordAndSortByResultThenMoves) {
    // Four lines are readable. The blank one and "broken" lack the fields, and "yesaxaBAD" has an
    // x where the move count belongs. The last line ends in a bare line feed, so the carriage
    // return is optional.
    const std::string list = "yesa120aCCC\r\nnoa50aBBB\r\nyesa20aAAA\r\n\r\nbroken\r\nyesaxaBAD\r\nnoa9aDDD\n";
    const std::vector<SavedSolitaire> records = deal_batch::ReadDealList(list);
    const std::vector<SavedSolitaire> want = {
        {"yes", 120, "CCC"}, {"no", 50, "BBB"}, {"yes", 20, "AAA"}, {"no", 9, "DDD"}};
    EXPECT_EQ(records, want) << "carriage returns stripped, unreadable lines skipped";

    const std::string sorted = deal_batch::SortedDealList(records);
    // "no" comes before "yes", and moves compare as numbers: 20 stands before 120, which a text
    // comparison would reverse.
    EXPECT_EQ(sorted, "IsSolvedaStepaCardList\r\nnoa9aDDD\r\nnoa50aBBB\r\nyesa20aAAA\r\nyesa120aCCC\r\n");
    // A sorted list sorts to itself: its header is no record.
    EXPECT_EQ(deal_batch::SortedDealList(deal_batch::ReadDealList(sorted)), sorted);
}

TEST(DealBatchTest, TheShippedStoredDealsAreOneBatchOfRealPlayOuts) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    // Stops here when the variable is unset, since a path cannot be built from a null pointer.
    ASSERT_NE(source, nullptr);
    // Binary mode keeps the CR LF endings as stored on every platform. If the file cannot be
    // opened the text stays empty, and the count of 4 below fails.
    std::ifstream in(std::filesystem::path(source) / "app/text/stage-level/Draw1.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<SavedSolitaire> records = deal_batch::ReadDealList(text.str());
    ASSERT_EQ(records.size(), 4u);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("deal " + std::to_string(i));
        ExpectInCategory(records[i], deal_batch::BatchCategories()[i]);
        ExpectHonest(records[i], 1);
    }
}

TEST(DealBatchTest, TheToolComponentWritesItsBatchAndSortsIt) {
    engine::Log::SetEcho(false);
    engine::App app;
    testsupport::TempDir dir;
    auto* go = engine::GameObject::Create("Tool");
    Tool* tool = go->AddComponent<Tool>();
    tool->outputFolder = dir.path();
    SolitaireRandom random(7);
    // The tool gets the address of this local generator, so it has to stay alive through the calls
    // below.
    tool->random = &random;
    tool->StartToolButtonListener();
    const std::vector<SavedSolitaire> batch = deal_batch::ReadDealList(testsupport::TempDir::Read(dir / "Draw1.txt"));
    ASSERT_EQ(batch.size(), 4u);
    EXPECT_EQ(testsupport::TempDir::Read(dir / "Draw1.txt"), tool->saveString);

    // Reading keeps the records in file order in the static list, while the sorted form goes to a
    // second file.
    tool->ReadFile();
    EXPECT_EQ(Tool::savedSolitairesList, batch);
    EXPECT_EQ(testsupport::TempDir::Read(dir / "yourtextfile.txt"), deal_batch::SortedDealList(batch));

    // The search appends its line to saveString. Remembering the old length lets the last check
    // look at just the new text, which must begin with "no" and the separator "a".
    const size_t before = tool->saveString.size();
    const std::vector<SolitaireCardInfo> unsolved = tool->NewRandomCardListAccurated(1, 1, 0, 100, false);
    ASSERT_EQ(unsolved.size(), 52u);
    EXPECT_FALSE(Tool::canSolved);
    // Despite its name, isSolveable returns the number of moves; whether the deal was solved is
    // read from the static canSolved.
    EXPECT_EQ(tool->isSolveable(unsolved, 1, 1), deal_batch::PlayOut(unsolved, 1).moves);
    EXPECT_EQ(tool->saveString.substr(before, 3), "noa");
    engine::Log::SetEcho(true);
}

}  // namespace
