/*
 * Checks how SceneManager swaps, adds and preserves scenes, both at once and through asynchronous
 * loads. The fixture registers four scenes, each with a builder that creates one root object
 * carrying a Recorder, so scene changes show up as lifecycle entries in the journal j. Names()
 * lists the loaded scenes in order, which is the other thing the tests compare. A load requested
 * outside a frame takes effect immediately; one requested during a frame, or asynchronously, needs
 * App::Step.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        for (auto [name, index] : {std::pair{"Boot", 0}, {"Home", 1}, {"Levels", 2}, {"Gameplay", 3}}) {
            std::string n = name;
            // n is captured by value, so each builder keeps its own name after the loop has moved
            // on.
            SceneManager::Register({n, index, [this, n](Scene&) {
                auto* r = GameObject::Create(n + "Root")->AddComponent<Recorder>();
                // Set only after AddComponent, yet the expected journal contains Awake: the hook
                // must not run until the builder has set this pointer.
                r->journal = &j;
            }});
        }
    }
    void TearDown() override { Log::SetEcho(true); }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (Scene* s : SceneManager::LoadedScenes()) out.push_back(s->name());
        return out;
    }
    Journal j;  // outlives the app, whose teardown still writes to it
    App app;
};

}  // namespace

TEST_F(SceneTest, SingleLoadReplacesAndAdditiveAdds) {
    SceneManager::LoadScene("Boot");
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Boot", "Home"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot");
    // Drops the entries from loading Boot and Home, leaving only those of the swap.
    j.clear();
    SceneManager::LoadScene("Gameplay");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Gameplay"}));
    // The old scenes are torn down completely, in load order, before the new one wakes.
    EXPECT_EQ(j, (Journal{"BootRoot.OnDisable", "BootRoot.OnDestroy", "HomeRoot.OnDisable", "HomeRoot.OnDestroy",
                          "GameplayRoot.Awake", "GameplayRoot.OnEnable"}));
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
}

TEST_F(SceneTest, LoadInsideAFrameHappensAtFrameEnd) {
    SceneManager::LoadScene("Boot");
    struct Loader : Cloneable<Loader> {
        void Update() override {
            // The load replaces the scene this object lives in; done at once, it would destroy the
            // component during its own Update.
            if (!done) SceneManager::LoadScene("Home");
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("L")->AddComponent<Loader>();
    app.Step(0.02f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Home"}));
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesSingleLoads) {
    SceneManager::LoadScene("Boot");
    auto* keep = GameObject::Create("Keep");
    Ref<GameObject> ref = keep;
    DontDestroyOnLoad(keep);
    SceneManager::LoadScene("Home");
    EXPECT_TRUE(ref);
    // The kept object sits in a scene of its own, listed after the loaded one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Home", "DontDestroyOnLoad"}));
    EXPECT_EQ(GameObject::Find("Keep"), keep);
}

TEST_F(SceneTest, AsyncLoadsHoldAtNinetyPercentAndActivateInRequestOrder) {
    SceneManager::LoadScene("Boot");
    auto home = SceneManager::LoadSceneAsync("Home");
    home->allowSceneActivation = false;
    auto levels = SceneManager::LoadSceneAsync("Levels", LoadSceneMode::Additive);
    levels->allowSceneActivation = false;
    std::vector<float> progress;
    // Five steps take the load from 0.3 to its ceiling of 0.9; the remainder comes only with
    // activation.
    for (int i = 0; i < 5; ++i) {
        app.Step(0.02f);
        progress.push_back(home->progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-4);
    EXPECT_NEAR(progress.back(), 0.9f, 1e-6);
    EXPECT_FALSE(home->isDone());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Boot"}));
    // The later load is released first but waits for the earlier one.
    levels->allowSceneActivation = true;
    app.Step(0.02f);
    EXPECT_FALSE(levels->isDone());
    std::vector<std::string> completed;
    home->OnCompleted([&](AsyncOperation& op) { completed.push_back(op.sceneName()); });
    levels->OnCompleted([&](AsyncOperation& op) { completed.push_back(op.sceneName()); });
    // Both finish in this step. The order matters because Home is a single load: activated after
    // Levels, it would remove Levels again.
    home->allowSceneActivation = true;
    app.Step(0.02f);
    EXPECT_TRUE(home->isDone());
    EXPECT_FLOAT_EQ(home->progress(), 1.0f);
    EXPECT_TRUE(levels->isDone());
    EXPECT_EQ(completed, (std::vector<std::string>{"Home", "Levels"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Home", "Levels"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    // An unknown name gives null, so callers must check before touching the operation.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}
