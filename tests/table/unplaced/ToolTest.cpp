// The developer deal tool's component: it writes the batches its buttons ask for and sorts them.

#include "table/unplaced/Tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "table/model/SolitaireRandom.h"
#include "table/tools/DealBatch.h"
#include "tests/engine/store/TempDir.h"

namespace {

TEST(ToolTest, TheToolComponentWritesItsBatchAndSortsIt) {
    engine::Log::SetEcho(false);
    engine::App app;
    testsupport::TempDir dir;
    auto* go = engine::GameObject::Create("Tool");
    Tool* tool = go->AddComponent<Tool>();
    tool->outputFolder = dir.path();
    // The fixed seed makes the tool deal the same cards on every run, so the counts and texts
    // below are repeatable.
    SolitaireRandom random(7);
    tool->random = &random;
    tool->StartToolButtonListener();
    const std::vector<SavedSolitaire> batch = deal_batch::ReadDealList(testsupport::TempDir::Read(dir / "Draw1.txt"));
    ASSERT_EQ(batch.size(), 4u);
    EXPECT_EQ(testsupport::TempDir::Read(dir / "Draw1.txt"), tool->saveString);

    tool->ReadFile();
    // The static list keeps the deals in the order of Draw1.txt; only the text written to
    // yourtextfile.txt is sorted.
    EXPECT_EQ(Tool::savedSolitairesList, batch);
    EXPECT_EQ(testsupport::TempDir::Read(dir / "yourtextfile.txt"), deal_batch::SortedDealList(batch));

    // saveString keeps growing from call to call, so its length is noted here and the check below
    // reads just what the next call appended.
    const size_t before = tool->saveString.size();
    const std::vector<SolitaireCardInfo> unsolved = tool->NewRandomCardListAccurated(1, 1, 0, 100, false);
    ASSERT_EQ(unsolved.size(), 52u);
    EXPECT_FALSE(Tool::canSolved);
    EXPECT_EQ(tool->isSolveable(unsolved, 1, 1), deal_batch::PlayOut(unsolved, 1).moves);
    EXPECT_EQ(tool->saveString.substr(before, 3), "noa");

    // Drawing three, the batch finishes; one that misses leaves the last good file as it was.
    tool->StartToolDraw3ButtonListener();
    const std::string draw3 = testsupport::TempDir::Read(dir / "Draw3.txt");
    EXPECT_EQ(deal_batch::ReadDealList(draw3).size(), 4u);
    // With one try the second press misses its batch, so Draw3.txt must still hold the text read
    // before it.
    tool->maxTries = 1;
    tool->StartToolDraw3ButtonListener();
    EXPECT_EQ(testsupport::TempDir::Read(dir / "Draw3.txt"), draw3);
    // The three entries are Draw1.txt, Draw3.txt and yourtextfile.txt; a leftover temporary file
    // would make four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no temporary file is left";
    engine::Log::SetEcho(true);
}

}  // namespace
