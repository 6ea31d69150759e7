/*
 * Steps the boot flow on a fake clock, first against marker scenes and then against the scenes
 * that RegisterScenes sets up. The marker tests register loaders, load scene 0 and note the shown
 * percent after each frame, so that a test can ask afterwards when a value was first reached. The
 * other tests find objects by root name and path, press their buttons directly and read back
 * popups, sounds, pixels and files. The scene list, the settings, the popup statics and the
 * preference store are global, so they are put in place before the code that reads them runs.
 */
#include <algorithm>

#include "tests/screens/ShotPath.h"
#include "app/scenes/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Viewport.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/HomeScene.h"
#include "screens/home/LoadingScene.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/profile/UserProfile.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/flow/FlowFixture.h"

namespace {

using engine::SceneManager;

// The boot screen's timing against stand-in scenes that only mark that they loaded.
class LoadingTest : public FlowFixture {
protected:
    // Set `configure` and the load frames before calling this, because loading scene 0 runs the
    // builder that applies them. The tests copy `loading` straight afterwards, so they count on
    // the builder having run by then. With `withHome` false no scene is registered at index 1.
    void Register(bool withHome = true) {
        SceneManager::Register({"Boot", 0, [this](engine::Scene&) {
                                    auto* go = engine::GameObject::Create("Loading");
                                    bar = engine::GameObject::Create("Bar", &go->transform())->AddComponent<engine::ui::Image>();
                                    loading = go->AddComponent<LoadingScene>();
                                    loading->loadingBar = bar;
                                    // Runs after the bar is attached and before the first step, so
                                    // a test's values are there when the loading starts to
                                    // advance.
                                    if (configure) configure(*loading);
                                }});
        auto marker = [](const char* name) {
            return [name](engine::Scene&) { engine::GameObject::Create(name); };
        };
        if (withHome) SceneManager::Register({"Home", 1, marker("Home Marker")});
        SceneManager::Register({"Level Selection 1", 2, marker("Level Marker")});
        SceneManager::Register({"Gameplay", 3, marker("Gameplay Marker")});
        ASSERT_TRUE(SceneManager::LoadScene(0));
    }

    // Steps until `seconds` of the fake clock, noting the percent shown after each frame.
    void RunUntil(float seconds) {
        // Half a frame of slack absorbs rounding in the summed clock: the loop ends on the first
        // frame at or after `seconds` minus half a frame. A target already passed takes no step.
        while (engine::Time::realtimeSinceStartup() + kFrame / 2 < seconds) {
            Step();
            // The boot screen is destroyed during some runs, so the reference is tested on each
            // frame and the notes end with it.
            if (loadingRef) percents.push_back({engine::Time::realtimeSinceStartup(), loadingRef->LoadingPercent()});
        }
    }

    // Looks for the first frame at or above `percent`, since a frame may skip values. The result
    // is -1 when the value was not reached, which fails the comparisons with a real time.
    float TimeReached(int percent) const {
        for (auto& [t, p] : percents)
            if (p >= percent) return t;
        return -1;
    }

    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (engine::Scene* s : SceneManager::LoadedScenes()) names.push_back(s->name());
        return names;
    }

    std::function<void(LoadingScene&)> configure;
    // Plain pointer set by the builder; it dangles once home replaces the boot screen, so the
    // tests read through `loadingRef` instead.
    LoadingScene* loading = nullptr;
    engine::Ref<LoadingScene> loadingRef;
    engine::ui::Image* bar = nullptr;
    std::vector<std::pair<float, int>> percents;
};

// The bar is full at about 5 s and is held for one more second, so 5.9 s falls just before the
// release and 6.2 s just after it.
TEST_F(LoadingTest, BarIsFullFiveSecondsAfterStartThenTheScenesAreReleased) {
    Register();
    loadingRef = loading;
    RunUntil(5.9f);
    EXPECT_TRUE(engine::os::KeepScreenAwake());
    ASSERT_FALSE(percents.empty());
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i].second, percents[i - 1].second) << "never back";
    EXPECT_LE(percents.front().second, 15) << "the home load fills at most 15 %";
    // The last percent comes one step (about 0.06 s) before the 5 s mark, the steps evenly apart.
    EXPECT_NEAR(TimeReached(100), 4.95f, 0.05f);
    // Two spans of 25 percent must take equally long. Each end is rounded to a frame, hence the
    // tolerance of two frames.
    EXPECT_NEAR(TimeReached(75) - TimeReached(50), TimeReached(50) - TimeReached(25), 2 * kFrame);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"Boot"}) << "held for the second with a full bar";

    RunUntil(6.2f);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Home", "Level Selection 1", "Gameplay"}));
    EXPECT_FALSE(loadingRef) << "home replaced the boot screen";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(LoadingTest, ASlowHomeLoadFillsTheRestAtAHundredthOfASecondAStep) {
    // Set before Register, so the slow rate already holds when the boot screen starts its load.
    SceneManager::SetLoadFrames(400);  // 0.8 reached after about 5.9 s
    Register();
    loadingRef = loading;
    RunUntil(5.8f);
    EXPECT_LE(loadingRef->LoadingPercent(), 15);
    RunUntil(8.0f);
    // 16 is the first percent beyond the home load's share of 15, so it marks the moment the load
    // was done.
    const float done = TimeReached(16);
    ASSERT_GT(done, 5.8f);
    // From 16 to 100 are 84 steps of 0.01 s, which gives 0.84 s.
    EXPECT_NEAR(TimeReached(100) - done, 0.84f, 2 * kFrame);
}

TEST_F(LoadingTest, NoStepsLeftNeitherDividesByZeroNorHangs) {
    // A share of 200 leaves 100 - 200, so less than nothing, for the timed steps. The bar must
    // still stop at 1.0 and the scenes arrive by 1.5 s instead of after 6 s.
    configure = [](LoadingScene& l) { l.loadingHomePercent = 200; };  // past 100 % before the load is done
    Register();
    loadingRef = loading;
    RunUntil(0.5f);
    EXPECT_GE(loadingRef->LoadingPercent(), 100);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    RunUntil(1.5f);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Home", "Level Selection 1", "Gameplay"}));
}

TEST_F(LoadingTest, AMissingHomeSceneStillFillsTheBarAndLoadsTheRest) {
    configure = [](LoadingScene& l) { l.debugLog = true; };
    Register(false);
    loadingRef = loading;
    RunUntil(6.5f);
    EXPECT_NEAR(TimeReached(100), 4.95f, 0.05f);
    // Boot remains in the list because it is home that replaces it; the other two scenes are added
    // beside it.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Boot", "Level Selection 1", "Gameplay"}));
    EXPECT_TRUE(Logged("[LOADING] RemoteSetting Done!"));
    EXPECT_TRUE(Logged("[LOADING] Start wait after loading!"));
}

// The real scenes of the build: loading screen, home, level selection and the gameplay scene.
class BootTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The launcher goes straight into the game: these flows start past the play hub.
        settings.LoadText(R"({"launcher_sign_in": "none"})");
        // The address of a member is handed over, before the first scene loads, and TearDown
        // withdraws it again.
        engine::Settings::SetCurrent(&settings);
        // These statics outlive a test, so a popup left open by an earlier one would otherwise
        // still count as showing.
        PopupAnimation::BackCallback = nullptr;
        PopupAnimation::isAnyPopupShowing = false;
        RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadScene(0));
    }

    // `path` is relative to the root and leaves out the root's own name. A missing root or child
    // gives null.
    engine::GameObject* At(const std::string& root, const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(root);
        if (!go) return nullptr;
        engine::Transform* t = go->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    void TearDown() override {
        FlowFixture::TearDown();
        engine::Settings::SetCurrent(nullptr);
    }

    engine::Settings settings;

    // Calls the button itself, without pointer input, so whatever lies over it does not block the
    // press. A failed ASSERT leaves this helper but not the calling test.
    void Press(const std::string& root, const std::string& path) {
        engine::GameObject* go = At(root, path);
        ASSERT_TRUE(go) << path;
        go->GetComponent<engine::ui::Button>()->Press();
        Step();
    }
};

TEST_F(BootTest, BootsIntoHomeWithTheWelcomeLine) {
    StepSeconds(3.0f);
    ASSERT_TRUE(SceneManager::GetSceneByName("Loading"));
    EXPECT_FALSE(SceneManager::GetSceneByName("Home"));
    StepSeconds(3.3f);
    EXPECT_FALSE(SceneManager::GetSceneByName("Loading"));
    for (const char* name : {"Home", "Level Selection 1", "Gameplay"}) EXPECT_TRUE(SceneManager::GetSceneByName(name)) << name;

    HomeScene* home = CoreGame::Locator<HomeScene>::Instance();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->groupControlButton->activeInHierarchy());
    // rfind with position 0 matches at the start only, so this means "begins with". The prefix has
    // 8 characters; a longer text has something after it.
    EXPECT_EQ(home->userName->text.rfind("Welcome ", 0), 0u);
    EXPECT_GT(home->userName->text.size(), 8u) << "with the account's name";
    EXPECT_TRUE(CoreGame::Locator<UserProfile>::Instance()) << "the profile is there for the board";
}

TEST_F(BootTest, QuitPromptAsksBeforeTheAppQuits) {
    StepSeconds(6.5f);
    // Drops the sounds made while booting, so the lists below hold just the prompt's own.
    audio->oneShots.clear();
    Press("Home Canvas", "Group Control Button/Quit");
    engine::GameObject* popup = At("Home Popups", "Quit Game/Popup");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup_Open"});
    StepSeconds(0.5f);
    // Drawn: the panel's dark face over the dimmed home screen (kept in the temporary folder for a look).
    engine::Image frame;
    engine::SoftwareRenderer::Rasterize(renderer->drawList(), engine::Viewport::Current(), frame);
    engine::SavePng(frame, testshots::ShotPath("quit_prompt.png"));
    const uint8_t* panel = frame.At(270, 560);
    EXPECT_LT(panel[0], 40);
    EXPECT_LT(panel[1], 45);
    const uint8_t* dimmed = frame.At(20, 480);
    EXPECT_LT(dimmed[1], 90) << "the felt behind is dimmed";

    Press("Home Popups", "Quit Game/Popup/Panel/Secondary");  // stay
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_FALSE(app->quitRequested());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Popup_Open", "Popup_Close"})) << "its buttons add no click";

    Press("Home Canvas", "Group Control Button/Quit");
    StepSeconds(0.5f);
    ASSERT_TRUE(PopupAnimation::BackCallback);
    PopupAnimation::BackCallback();  // the back key leaves the prompt too
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->activeInHierarchy());

    Press("Home Canvas", "Group Control Button/Quit");
    StepSeconds(0.5f);
    Press("Home Popups", "Quit Game/Popup/Panel/Primary");
    EXPECT_TRUE(app->quitRequested());
}

// Damaged preferences lose the saved game and the stage progress: the player is told so once,
// and the file is kept aside. Each damage shares the one reader.
TEST_F(BootTest, DamagedPreferencesAreToldOnceAndKeptAside) {
    const char* damaged[] = {
        R"({"int": {"currentlv": 12, "totalunlock": 12}, "string": {"SGP": "3)",  // cut short
        "\x1f\x8b\x08 not text at all",
        R"({"int": {"currentlv": "twelve", "totalunlock": 1e308}, "string": {"SGP": 5}})",  // wrong types
    };
    // Reset once and not per pass: each newly opened damaged store has to raise the notice by
    // itself. The first pass also steps beyond the boot, so later passes need the notice to
    // outlast the change of scenes.
    engine::SaveStatus::Reset();
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        const auto file = dir / engine::Prefs::kFileName;
        // Copies from the pass before would spoil the count of one below.
        for (const auto& old : testsupport::TempDir::AsideCopies(file)) std::filesystem::remove(old);
        testsupport::TempDir::Write(file, text);
        engine::Prefs stored(file);
        engine::Prefs::SetCurrent(&stored);
        engine::GameObject* notice = At("Save Notice", "Strip");
        ASSERT_TRUE(notice);
        auto* group = notice->GetComponent<engine::ui::CanvasGroup>();
        auto* label = At("Save Notice", "Strip/Text")->GetComponent<engine::ui::Text>();
        Step();
        EXPECT_EQ(group->alpha, 1.0f);
        EXPECT_NE(label->text.find("saved progress couldn't be read"), std::string::npos) << label->text;
        const auto aside = testsupport::TempDir::AsideCopies(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testsupport::TempDir::Read(aside[0]), text);
        // Said once: it goes after its time and does not come back while play goes on.
        StepSeconds(8.0f);
        EXPECT_EQ(group->alpha, 0.0f);
        // Saving the store that began damaged must not bring the notice back.
        stored.Save();
        StepSeconds(1.0f);
        EXPECT_EQ(group->alpha, 0.0f);
        // `stored` ends with this pass, so the fixture's store becomes current again first.
        engine::Prefs::SetCurrent(&prefs);
    }
}

}  // namespace
