/*
 * Drives the level-selection panel through its manager and checks which levels open, what the
 * cells show and what reaches the preference store. Build writes the starting values, creates the
 * panel and runs a frame, so `manager` is usable only after it. Tests that play a stage set a page
 * and a position, report the win with SetStarForLevel, then read back progress, labels or stored
 * keys. Pages and positions count from 0 and levels from 1, so a level is page * 20 + position +
 * 1. The current store is a global pointer, which tests with a store on disk set back before
 * theirs goes out of scope.
 */
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/scenes/LevelPanels.h"
#include "app/scenes/Navigation.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeScreenNavigation.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/levels/PageManager.h"
#include "screens/levels/SaveDataSelect.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The level-selection panel as the game builds it, over `pages` pages, on a preference store that
// starts with `stored`.
class LevelSelection : public UiFixture {
protected:
    void SetUp() override {
        Prefs::SetCurrent(&prefs);
        logId = Log::Subscribe([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // The log subscription captures `this` and the current store points at a member, so both are
    // undone before the fixture is destroyed.
    void TearDown() override {
        Log::Unsubscribe(logId);
        Prefs::SetCurrent(nullptr);
    }

    // `stored` goes into the fixture's own `prefs`, whichever store is current. The tests that
    // make a disk store current therefore pass none, and their panel starts from what that store
    // holds.
    void Build(int pages, const std::map<std::string, int>& stored = {}) {
        for (const auto& [key, value] : stored) prefs.SetInt(key, value);
        canvas = MakeCanvas();
        BuildLevelPanel(canvas, LevelData::Generate(pages));
        Step();
        manager = LevelStageManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // The cell at `pos` of the page view on show (view 0) or the one beside it (view 1).
    LevelSelectionCellChildUI& Cell(int pos, int view = 0) { return *manager->objecpage[view]->ListLevelInPage[pos]; }
    // A star counts as lit when it carries the cell's own `starOn` sprite, so this reads what is
    // drawn and not the number kept in the level data.
    int LitStars(int pos, int view = 0) {
        int lit = 0;
        for (auto& s : Cell(pos, view).stars) lit += s->sprite == Cell(pos, view).starOn ? 1 : 0;
        return lit;
    }
    std::string PageLabel() { return manager->txtPage->text; }
    bool Logged(const std::string& part) {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Prefs prefs;
    GameObject* canvas = nullptr;
    // Set anew by each Build; destroying the canvas leaves it dangling until the next one.
    LevelStageManager* manager = nullptr;
    std::vector<std::string> logLines;
    int logId = 0;
};

TEST_F(LevelSelection, FreshInstallPlaysOnlyTheFirstLevel) {
    Build(kLevelPages);
    EXPECT_EQ(manager->levelData->PageCount(), 15);
    EXPECT_EQ(manager->levelData->currentlv, 1);
    EXPECT_EQ(manager->levelData->TotalLvUnlock, 1);
    EXPECT_EQ(manager->levelData->modegame, 0);
    EXPECT_EQ(manager->canvasmain->alpha, 0.0f) << "hidden until opened";
    EXPECT_EQ(PageLabel(), "PAGE 1");
    EXPECT_EQ(Cell(0).txtLevel->text, "1");
    EXPECT_EQ(Cell(19).txtLevel->text, "20");
    EXPECT_EQ(Cell(0, 1).txtLevel->text, "21");
    EXPECT_TRUE(Cell(0).isUnlock());
    // Position 0 is left out because level 1 is open without any stars; the other 19 cells of the
    // page must be locked.
    for (int l = 1; l < 20; ++l) EXPECT_FALSE(Cell(l).isUnlock()) << l;
    EXPECT_FALSE(Cell(0, 1).isUnlock());
    EXPECT_FALSE(manager->btnPrevious->interactable);
    EXPECT_TRUE(manager->btnNext->interactable);
}

struct StoredStarsCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    std::map<std::string, int> stored;
    std::vector<std::pair<int, int>> unlocked;  // (view, position) expected playable beyond level 1
    std::vector<std::pair<int, int>> lit;       // (position on view 0, stars lit)
};

class StoredStars : public LevelSelection, public ::testing::WithParamInterface<StoredStarsCase> {};

// A level is playable when it has stars itself or the level before it has. Stars on stage1lv0
// alone open positions 0 and 1 of page 1, though stage0lv19 before them has none. Four stars still
// open a level and its successor, but light nothing.
TEST_P(StoredStars, UnlockTheLevelAfterEachStarredOne) {
    const StoredStarsCase& c = GetParam();
    Build(3, c.stored);
    // Both views are compared cell by cell with this set, so a level that opens without being
    // listed fails just as a missing one does.
    std::set<std::pair<int, int>> expected(c.unlocked.begin(), c.unlocked.end());
    expected.insert({0, 0});
    for (int view = 0; view < 2; ++view)
        for (int l = 0; l < 20; ++l)
            EXPECT_EQ(Cell(l, view).isUnlock(), expected.count({view, l}) == 1) << "view " << view << " cell " << l;
    for (auto [pos, stars] : c.lit) EXPECT_EQ(LitStars(pos), stars) << pos;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StoredStars,
    ::testing::Values(StoredStarsCase{"FirstWon", {{"stage0lv0", 3}}, {{0, 1}}, {{0, 3}, {1, 0}}},
                      StoredStarsCase{"LastOfPageOpensNextPage", {{"stage0lv19", 1}}, {{0, 19}, {1, 0}}, {{19, 1}}},
                      StoredStarsCase{"StarsOnNextPage", {{"stage1lv0", 2}}, {{1, 0}, {1, 1}}, {}},
                      StoredStarsCase{"FourStarsUnlockButShowNone", {{"stage0lv3", 4}}, {{0, 3}, {0, 4}}, {{3, 0}}},
                      StoredStarsCase{"OtherKeysIgnored", {{"stage0lv", 3}, {"stage00lv1", 3}}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one win over a page boundary. Page 0, position 19 is level 20, so the progress becomes
// 21 and nextlv turns position 19 into page 1, position 0.
TEST_F(LevelSelection, WinningLevel20UnlocksLevel21AndIsSavedUnderItsKey) {
    testsupport::TempDir dir;
    Prefs disk(dir.path() / "prefs.json");
    Prefs::SetCurrent(&disk);
    Build(kLevelPages);
    manager->currentPageSelect = 0;
    manager->cureentLevelSelect(19);
    manager->SetStarForLevel(2);
    EXPECT_EQ(manager->levelData->currentlv, 21);
    EXPECT_EQ(LitStars(19), 2) << "the page on show takes the new stars";

    manager->nextlv();
    EXPECT_EQ(manager->currentPageSelect, 1);
    EXPECT_EQ(manager->cureentLevelSelect(), 0);
    EXPECT_EQ(PageLabel(), "PAGE 2");
    EXPECT_EQ(Cell(0).txtLevel->text, "21");
    EXPECT_TRUE(Cell(0).isUnlock()) << "level 21 opens though page 1 was bound first";

    // Earlier stages won again: each keeps its best stars, and the progress never steps back.
    manager->currentPageSelect = 0;
    struct Again {
        int position, stars, kept;
    };
    // Position 19 already has 2 stars: a win with 1 keeps 2, a win with 3 raises it to 3. Position
    // 4 goes from 0 to 3 and then keeps 3. Winning level 5 alone would give a progress of 6, so
    // staying at 21 shows that the larger value wins.
    for (Again a : {Again{19, 1, 2}, Again{19, 3, 3}, Again{4, 3, 3}, Again{4, 1, 3}}) {
        manager->cureentLevelSelect(a.position);
        manager->SetStarForLevel(a.stars);
        EXPECT_EQ(manager->levelData->Cell(0, a.position)->star, a.kept)
            << a.position << " won with " << a.stars;
        EXPECT_EQ(manager->levelData->currentlv, 21) << a.position << " won with " << a.stars;
    }

    // Pausing writes the whole state. The second Prefs on the same path then sees only what has
    // reached the file, not what `disk` holds in memory.
    manager->gameObject().GetComponent<SaveDataSelect>()->OnApplicationPause(true);
    Prefs reread(dir.path() / "prefs.json");
    EXPECT_EQ(reread.GetInt("stage0lv19"), 3);
    EXPECT_EQ(reread.GetInt("stage0lv4"), 3);
    // The default of -1 tells a stored 0 from an absent key: stages never won are written too, up
    // to the last one of the 15 pages.
    EXPECT_EQ(reread.GetInt("stage1lv0", -1), 0);
    EXPECT_EQ(reread.GetInt("stage14lv19", -1), 0);
    EXPECT_EQ(reread.GetInt("currentlv"), 21);
    EXPECT_EQ(reread.GetInt("currentPageSelect"), 0);
    // The last replay above selected position 4.
    EXPECT_EQ(reread.GetInt("cureentLevelSelect"), 4);
    EXPECT_TRUE(reread.HasKey("totalunlock"));
    EXPECT_TRUE(reread.HasKey("modegame"));
    // `disk` is destroyed at the end of this test, before TearDown runs, so the current store must
    // stop pointing at it here.
    Prefs::SetCurrent(&prefs);
}

// Pause saves on true but focus saves on false, as both then mean that the player is leaving.
// Coming back must not write.
TEST_F(LevelSelection, ProgressReachesTheStoreAtTheSavingPoints) {
    Build(2);
    auto* saver = manager->gameObject().GetComponent<SaveDataSelect>();
    struct Point {
        const char* name;
        std::function<void()> raise;
        bool saves;
    };
    const std::vector<Point> points = {
        {"resume", [&] { saver->OnApplicationPause(false); }, false},
        {"focus back", [&] { saver->OnApplicationFocus(true); }, false},
        {"pause", [&] { saver->OnApplicationPause(true); }, true},
        {"focus lost", [&] { saver->OnApplicationFocus(false); }, true},
        {"quit", [&] { saver->OnApplicationQuit(); }, true},
    };
    for (const Point& p : points) {
        // The store is emptied before the selection changes, so the key can only come back through
        // a save. In the rows that expect none, this also shows that selecting a level does not
        // write by itself.
        prefs.DeleteAll();
        manager->cureentLevelSelect(7);
        p.raise();
        EXPECT_EQ(prefs.HasKey("cureentLevelSelect"), p.saves) << p.name;
    }
}

TEST_F(LevelSelection, AWonStageIsOnDiskBeforeAnySavingPoint) {
    testsupport::TempDir dir;
    Prefs disk(dir.path() / "prefs.json");
    Prefs::SetCurrent(&disk);
    Build(2);
    manager->cureentLevelSelect(7);
    manager->SetStarForLevel(3);
    // As a hard kill would find it: no pause, no quit.
    Prefs reread(dir.path() / "prefs.json");
    EXPECT_EQ(reread.GetInt("stage0lv7"), 3);
    // Position 7 is level 8, so the progress goes from 1 straight to 9, without passing through
    // the levels between.
    EXPECT_EQ(reread.GetInt("currentlv"), 9);
    Prefs::SetCurrent(&prefs);
}

// The home screen's count of unlocked stages starts at one past the starred levels and catches
// up with the progress one step a call: at its start, then at every won stage.
TEST_F(LevelSelection, TheHomeStageCountCatchesUpOneStepAtATime) {
    Build(kLevelPages, {{"stage0lv0", 3}, {"stage0lv1", 2}, {"stage0lv2", 1}, {"currentlv", 10}});
    auto* home = GameObject::Create("Home")->AddComponent<HomeScene>();
    home->stageText = GameObject::Create("Count", &canvas->transform())->AddComponent<ui::Text>();
    // Must be set before the win below, which has to reach this home screen through the shared
    // navigation.
    scenes::Navigation()->home = std::make_shared<HomeScreenNavigation>(home);  // as the home scene's builder does
    Step();
    EXPECT_EQ(home->stageText->text, "5") << "1 + 3 starred, then one step toward 10";
    manager->cureentLevelSelect(3);
    manager->SetStarForLevel(2);
    // The win itself moves the count from 5 to 6, with no call to SetStageText here. Level 4 lies
    // below the stored progress, which therefore stays at 10.
    EXPECT_EQ(home->stageText->text, "6");
    // The repeated 10 checks that the count stops once it has met the progress.
    for (const char* count : {"7", "8", "9", "10", "10"}) {
        home->SetStageText();
        EXPECT_EQ(home->stageText->text, count);
    }
    EXPECT_EQ(manager->levelData->TotalLvUnlock, 10);
}

// Two pages give 40 levels, so the accepted ranges are 0 to 1 for the page, 0 to 19 for the
// position and 1 to 41 for the progress. A value outside is replaced by its default, not clamped
// to the nearest end: 42 becomes 1, not 41.
TEST_F(LevelSelection, StoredNumbersOutsideTheLevelDataTakeTheirDefaults) {
    constexpr int kMax = 2147483647;
    struct Case {
        std::map<std::string, int> stored;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {{{"currentPageSelect", kMax}, {"modegame", 0}}, "currentPageSelect", 0},
        {{{"currentPageSelect", 1}}, "currentPageSelect", 1},
        {{{"currentPageSelect", 2}}, "currentPageSelect", 0},  // one past the last page
        {{{"cureentLevelSelect", 20}}, "cureentLevelSelect", 0},
        {{{"cureentLevelSelect", -1}}, "cureentLevelSelect", 0},
        {{{"currentlv", kMax}}, "currentlv", 1},
        {{{"currentlv", 0}}, "currentlv", 1},
        {{{"currentlv", 41}}, "currentlv", 41},  // past the last of 40 levels: all won
        {{{"currentlv", 42}}, "currentlv", 1},
        {{{"totalunlock", -kMax}}, "totalunlock", 1},
        {{{"modegame", 7}}, "modegame", 0},
        {{{"stage0lv3", -2}}, "stage0lv3", 0},
        {{{"stage1lv2", 3}}, "stage1lv2", 3},
    };
    for (const Case& c : cases) {
        // The map sorts its keys, so in the row with two entries begin() is "currentPageSelect",
        // the key under test.
        SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.stored.begin()->second));
        // Build only adds keys, so without this the values of earlier rows would be loaded again.
        prefs.DeleteAll();
        LogCapture storeLog;
        Build(2, c.stored);
        const LevelData& data = *manager->levelData;
        const std::string key = c.key;
        const int got = key == "currentPageSelect"    ? manager->currentPageSelect
                        : key == "cureentLevelSelect" ? manager->cureentLevelSelect()
                        : key == "currentlv"          ? data.currentlv
                        : key == "totalunlock"        ? data.TotalLvUnlock
                        : key == "modegame"           ? data.modegame
                        : key == "stage0lv3"          ? data.listLevelData[0].listLevelInPage[3].star
                                                      : data.listLevelData[1].listLevelInPage[2].star;
        EXPECT_EQ(got, c.expected);
        // A replaced value must be logged and an accepted one must not: 42 read as 1 needs the
        // line, 41 read as 41 must not have it.
        EXPECT_EQ(storeLog.Contains("preference \"" + key + "\" holds"), got != c.stored.begin()->second);
        // The old panel has to be gone, which takes a frame, before the next row asks for the
        // manager's instance.
        engine::Destroy(canvas);
        Step();
    }
}

// The names give the direction in which the views slide: MovingLeft brings in the next page and
// MovingRight the previous one.
TEST_F(LevelSelection, PageArrowsStayWithinThePagesThatExist) {
    Build(3);
    manager->show();
    manager->MovingRight();
    EXPECT_EQ(manager->currentPage(), 0) << "no page before the first";
    manager->MovingLeft();
    EXPECT_EQ(PageLabel(), "PAGE 2");
    manager->MovingLeft();  // refused while the views slide
    EXPECT_EQ(manager->currentPage(), 1);
    // Thirty frames outlast the slide. The two views then have swapped roles, so index 0 is again
    // the one on show and rests at x = 0.
    Step(30);
    EXPECT_FALSE(manager->IsSliding());
    EXPECT_EQ(Cell(0).txtLevel->text, "21") << "the view on show is first again";
    EXPECT_NEAR(manager->objecpage[0]->transform().localPosition.x, 0.0f, 0.01f);
    manager->MovingLeft();
    Step(30);
    EXPECT_EQ(PageLabel(), "PAGE 3");
    EXPECT_FALSE(manager->btnNext->interactable);
    manager->MovingLeft();
    Step(30);
    EXPECT_EQ(manager->currentPage(), 2) << "no page after the last";
    EXPECT_EQ(Cell(0).txtLevel->text, "41");
    manager->MovingRight();
    Step(30);
    EXPECT_EQ(PageLabel(), "PAGE 2");
    EXPECT_EQ(Cell(0).txtLevel->text, "21");

    // The last level of the last page: the selection stays, its stars unlock nothing.
    manager->currentPageSelect = 2;
    manager->cureentLevelSelect(19);
    manager->nextlv();
    EXPECT_EQ(manager->currentPageSelect, 2);
    EXPECT_EQ(manager->cureentLevelSelect(), 19);
    // With 3 pages the last level is 60, so the progress becomes 61, one past the end. The logged
    // text says 300 whatever the number of pages.
    manager->SetStarForLevel(3);
    EXPECT_TRUE(Logged("chơi hết 300 màn"));
    EXPECT_EQ(manager->levelData->currentlv, 61);
}

TEST_F(LevelSelection, ClickingAnUnlockedLevelSelectsItAndClosesThePanel) {
    // Three stars on level 1 open level 2 (position 1) and leave level 3 (position 2) locked. The
    // game mode starts at 1 so that its reset to 0 by a successful click can be seen.
    Build(kLevelPages, {{"stage0lv0", 3}, {"modegame", 1}});
    manager->show();
    Step();
    Cell(2).btnChild->Press();
    EXPECT_EQ(manager->canvasmain->alpha, 1.0f) << "a locked level does nothing";
    EXPECT_EQ(manager->levelData->modegame, 1);

    Cell(1).btnChild->Press();
    EXPECT_EQ(manager->currentPageSelect, 0);
    EXPECT_EQ(manager->cureentLevelSelect(), 1);
    EXPECT_EQ(manager->levelData->modegame, 0);
    EXPECT_EQ(manager->canvasmain->alpha, 0.0f);
    EXPECT_FALSE(manager->canvasmain->blocksRaycasts);
}

}  // namespace
