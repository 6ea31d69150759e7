// The deal tool: every deal it writes is what its line claims, its batches and lists read back,
// and the stored deals the game ships are real play-outs.

#include "table/tools/DealBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "engine/store/Files.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/engine/store/TempDir.h"

namespace {

using deal_batch::Category;

// The deal of a card text, as the stage reader would deal it; empty when it is not 52 cards.
std::vector<SolitaireCardInfo> Cards(const std::string& text) {
    std::vector<SolitaireCardInfo> cards;
    for (const auto& c : SolitairePlayingSaveData::CardInfosFromString(text))
        cards.emplace_back(static_cast<SolitaireCardInfo::Value>(c.value), static_cast<SolitaireCardInfo::Type>(c.type));
    return cards;
}

// A record is honest when its cards are 52 distinct cards whose play-out gives its numbers.
void ExpectHonest(const SavedSolitaire& record, int draw) {
    const std::vector<SolitaireCardInfo> cards = Cards(record.cards);
    // ASSERT leaves this helper alone, not the calling test: a record with a wrong card count
    // skips its replay and the caller's loop goes on to the next record.
    ASSERT_EQ(cards.size(), 52u) << record.cards;
    // A set folds equal value and suit pairs together, so 52 cards with one of them repeated give
    // 51 entries here, although the count above passes.
    std::set<std::pair<int, int>> distinct;
    for (const auto& c : cards) distinct.insert({c.ValueNumber(), c.TypeNumber()});
    EXPECT_EQ(distinct.size(), 52u);
    // The record does not carry its draw count, so the caller has to pass the one it was made for;
    // another count can play out to other numbers.
    const deal_batch::Deal replay = deal_batch::PlayOut(cards, draw);
    EXPECT_EQ(replay.moves, record.move);
    EXPECT_EQ(replay.solved ? "yes" : "no", record.IsSolved);
}

// The band is half open: for a category of 0 to 100, a record of 99 moves passes and one of 100
// fails.
void ExpectInCategory(const SavedSolitaire& record, const Category& category) {
    EXPECT_EQ(record.IsSolved, category.solved ? "yes" : "no");
    EXPECT_GE(record.move, category.lower);
    EXPECT_LT(record.move, category.upper);
}

// A batch is four records, each in its category and true to its play-out.
std::vector<SavedSolitaire> ExpectBatch(const std::string& text, int draw) {
    // The reader skips lines it cannot parse, so a damaged line shows up here as a record missing
    // from the count.
    const std::vector<SavedSolitaire> records = deal_batch::ReadDealList(text);
    // This function returns a value, and gtest allows ASSERT only in void functions. The check
    // therefore goes on after a failure, and the loop needs both of its bounds: the size for the
    // records, 4 for the categories.
    EXPECT_EQ(records.size(), 4u) << "the first deal is kept";
    for (size_t i = 0; i < records.size() && i < 4; ++i) {
        SCOPED_TRACE("draw " + std::to_string(draw) + " deal " + std::to_string(i));
        // Records and categories are paired by position, so the order of the lines in a batch
        // matters as well as their content.
        ExpectInCategory(records[i], deal_batch::BatchCategories(draw)[i]);
        ExpectHonest(records[i], draw);
    }
    return records;
}

TEST(DealBatchTest, EveryBatchDealIsInItsCategoryAndReplaysToItsLine) {
    for (const int draw : {1, 3}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        // A new generator for each draw count keeps the draw-3 batch independent of how many
        // numbers the draw-1 search used up, and the fixed seed makes a failure repeatable.
        SolitaireRandom random(7);
        const deal_batch::Batch batch = deal_batch::MakeBatch(draw, random, 200000);
        // The message is evaluated only when the assertion fails, which is just when `missed`
        // holds a category to dereference.
        ASSERT_FALSE(batch.missed) << deal_batch::CategoryText(*batch.missed);
        const std::vector<SavedSolitaire> records = ExpectBatch(batch.text, draw);
        std::string expected;
        for (const SavedSolitaire& r : records) {
            // 52 cards at two characters each.
            EXPECT_EQ(r.cards.size(), 104u);
            expected += r.IsSolved + "a" + std::to_string(r.move) + "a" + r.cards + "\r\n";
        }
        // The text is rebuilt from the parsed records and compared whole, which also catches what
        // the reader would silently drop, such as a header, a blank line or a broken one.
        EXPECT_EQ(batch.text, expected) << "each line is result, a, moves, a, the card text, CR LF";
    }
}

TEST(DealBatchTest, ABatchThatMissesNamesItsBandAndHasNoText) {
    SolitaireRandom random(7);
    // One try per deal: the short solved draw-1 deal of the first band is rarer than that.
    const deal_batch::Batch batch = deal_batch::MakeBatch(1, random, 1);
    ASSERT_TRUE(batch.missed);
    // A miss leaves no partial batch behind, so a caller has to look at `missed` before it uses
    // the text.
    EXPECT_TRUE(batch.text.empty());
    // The band's upper bound of 100 is exclusive, so the text names 99 as the last count.
    EXPECT_EQ(deal_batch::CategoryText(*batch.missed), "solved in 0 to 99 moves");
}

TEST(DealBatchTest, TheSearchIsBoundedAndMissesAnImpossibleCategory) {
    SolitaireRandom random(1);
    EXPECT_FALSE(deal_batch::FindDeal({0, 0, true}, 1, random, 50)) << "no move count is below 0";
    // This band is valid but just one very high move count wide, so the search has to give up
    // after its 50 tries.
    EXPECT_FALSE(deal_batch::FindDeal({100000, 100001, true}, 1, random, 50));
    // The generator carries on from the searches above, so a change to their tries can change
    // which deal is found here.
    const auto easy = deal_batch::FindDeal({0, 100, true}, 1, random, 200000);
    ASSERT_TRUE(easy);
    EXPECT_TRUE(easy->solved);
    EXPECT_LT(easy->moves, 100);
}

TEST(DealBatchTest, ListsReadBackKeepingTheFirstRecordAndSortByResultThenMoves) {
    // The lines to be skipped are the empty one, one without separators and one whose move count
    // is not a number. The last good line ends in LF alone and must still be read.
    const std::string list = "yesa120aCCC\r\nnoa50aBBB\r\nyesa20aAAA\r\n\r\nbroken\r\nyesaxaBAD\r\nnoa9aDDD\n";
    const std::vector<SavedSolitaire> records = deal_batch::ReadDealList(list);
    const std::vector<SavedSolitaire> want = {
        {"yes", 120, "CCC"}, {"no", 50, "BBB"}, {"yes", 20, "AAA"}, {"no", 9, "DDD"}};
    EXPECT_EQ(records, want) << "carriage returns stripped, unreadable lines skipped";

    const std::string sorted = deal_batch::SortedDealList(records);
    // Moves sort as numbers within a result: 20 comes before 120, where a comparison as text would
    // put "120" first.
    EXPECT_EQ(sorted, "IsSolvedaStepaCardList\r\nnoa9aDDD\r\nnoa50aBBB\r\nyesa20aAAA\r\nyesa120aCCC\r\n");
    // A sorted list sorts to itself: its header is no record.
    EXPECT_EQ(deal_batch::SortedDealList(deal_batch::ReadDealList(sorted)), sorted);
}

TEST(DealBatchTest, TheShippedStoredDealsAreOneBatchOfRealPlayOuts) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // Binary mode keeps the CR LF endings as stored. A file that cannot be opened leaves the text
    // empty, which then fails the count of four records.
    std::ifstream in(std::filesystem::path(source) / "app/text/stage-level/Draw1.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ExpectBatch(text.str(), 1);
}

// The klondike-deals program as a person runs it.
struct Outcome {
    // Stays -1 when the program did not exit normally, a value no real exit code can equal.
    int status = -1;
    std::string out, err;
};

Outcome Deals(const testsupport::TempDir& dir, const std::string& args) {
    // The output paths are quoted for the shell, but `args` goes in as it is, so callers quote
    // their own paths.
    const std::string cmd = "'" KLONDIKE_DEALS_EXE "' " + args + " >'" + (dir / "stdout").string() + "' 2>'" +
                            (dir / "stderr").string() + "'";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS turns it into 2.
    Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::TempDir::Read(dir / "stdout"),
            testsupport::TempDir::Read(dir / "stderr")};
    // The captured output lies in the directory under test, so it is removed once read; otherwise
    // a test that counts the files there would count these too.
    std::filesystem::remove(dir / "stdout");
    std::filesystem::remove(dir / "stderr");
    return run;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(DealsProgram, TheDrawOneBatchIsTheShippedFileAndTheDrawThreeBatchFinishes) {
    testsupport::TempDir dir;
    const Outcome one = Deals(dir, "batch --out " + Quoted(dir.path()) + " --seed 1");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find((dir / "Draw1.txt").string()), std::string::npos) << "it says where it wrote: " << one.out;
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // Any change to the generator, the search or the play-out that alters one of these deals fails
    // here until the shipped file is written again with seed 1.
    EXPECT_EQ(testsupport::TempDir::Read(dir / "Draw1.txt"),
              testsupport::TempDir::Read(std::filesystem::path(source) / "app/text/stage-level/Draw1.txt"))
        << "the same seed writes the shipped stored deals byte for byte";

    const Outcome three = Deals(dir, "batch --draw 3 --out " + Quoted(dir.path()) + " --seed 1");
    ASSERT_EQ(three.status, 0) << three.err;
    ExpectBatch(testsupport::TempDir::Read(dir / "Draw3.txt"), 3);
}

TEST(DealsProgram, ABatchThatCannotBeFilledNamesItsBandAndWritesNothing) {
    testsupport::TempDir dir;
    // An earlier batch is put in place first, so that a failed run that truncates or replaces it
    // is noticed.
    testsupport::TempDir::Write(dir / "Draw3.txt", "the last good batch\r\n");
    const Outcome run = Deals(dir, "batch --draw 3 --out " + Quoted(dir.path()) + " --seed 1 --max-tries 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no draw-3 deal solved in 0 to 89 moves within 1 tries"), std::string::npos) << run.err;
    EXPECT_EQ(testsupport::TempDir::Read(dir / "Draw3.txt"), "the last good batch\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

TEST(DealsProgram, SortReadsAndWritesTheNamedFilesOrTheDefaultsAndSaysWhere) {
    testsupport::TempDir dir;
    const std::string list = "yesa120aCCC\r\nnoa50aBBB\r\nyesa20aAAA\r\n";
    // The expected text comes from the library, whose format the list test above pins down; here
    // it is the program's file handling that is tested.
    const std::string sorted = deal_batch::SortedDealList(deal_batch::ReadDealList(list));
    testsupport::TempDir::Write(dir / "mine.txt", list);
    const Outcome named = Deals(dir, "sort --in " + Quoted(dir / "mine.txt") + " --to " + Quoted(dir / "sorted.txt"));
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(testsupport::TempDir::Read(dir / "sorted.txt"), sorted);
    EXPECT_NE(named.out.find((dir / "sorted.txt").string()), std::string::npos) << named.out;

    testsupport::TempDir::Write(dir / "Draw1.txt", list);
    // Without --in and --to, sort takes Draw1.txt from the --out directory and writes
    // yourtextfile.txt next to it.
    const Outcome defaults = Deals(dir, "sort --out " + Quoted(dir.path()));
    ASSERT_EQ(defaults.status, 0) << defaults.err;
    EXPECT_EQ(testsupport::TempDir::Read(dir / "yourtextfile.txt"), sorted);
    EXPECT_NE(defaults.out.find((dir / "yourtextfile.txt").string()), std::string::npos) << defaults.out;

    const Outcome missing = Deals(dir, "sort --in " + Quoted(dir / "none.txt") + " --to " + Quoted(dir / "x.txt"));
    // A file that cannot be read exits with 1; 2 is kept for a wrong command line.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
}

TEST(DealsProgram, HelpPrintsTheUsageAndBadCommandLinesExitTwo) {
    testsupport::TempDir dir;
    for (const char* help : {"--help", "batch --help", "sort -h"}) {
        const Outcome run = Deals(dir, help);
        EXPECT_EQ(run.status, 0) << help;
        // rfind with position 0 can match only at the start, so this is a "starts with" check.
        EXPECT_EQ(run.out.rfind("usage: klondike-deals", 0), 0u) << help << ": " << run.out;
        EXPECT_TRUE(run.err.empty()) << help;
    }
    // In order: no command, an unknown one, a missing --out, an option without its value, a draw
    // other than 1 or 3, a seed that is no number, zero tries, an option of the other command
    // (twice) and an unknown option.
    for (const char* bad : {"", "shuffle", "batch", "batch --out", "batch --out . --draw 2", "batch --out . --seed x",
                            "batch --out . --max-tries 0", "batch --out . --in x", "sort --draw 3", "sort --bogus 1"}) {
        const Outcome run = Deals(dir, bad);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("usage: klondike-deals"), std::string::npos) << bad;
    }
}

}  // namespace
