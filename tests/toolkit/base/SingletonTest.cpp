/*
 * Checks which object the singleton bases, the locator and the name lookup report as objects wake,
 * are destroyed or are loaded twice. The tests create objects in a live App, then step it by one
 * frame so that pending destruction takes place before the next lookup. Static slots are shared by
 * type, so most tests use a component type of their own to stay apart.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "toolkit/base/Locator.h"
#include "toolkit/base/MarkRef.h"
#include "toolkit/base/PopupID.h"
#include "toolkit/base/Singleton.h"

using namespace engine;

namespace {

struct Sounds : Cloneable<Sounds, Singleton<Sounds>> {};
struct Root : Cloneable<Root, Singleton<Root>> {};
// Uses the base from the CoreGame namespace, to show that its slot is independent of the one
// behind Sounds.
struct Other : Cloneable<Other, CoreGame::Singleton<Other>> {};
struct Screen : Cloneable<Screen> {};
struct Finder : Cloneable<Finder, SingletonNew<Finder>> {};

class SingletonTest : public ::testing::Test {
protected:
    // Echo is a static switch, so TearDown turns it on again for later tests.
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    App app;
};

}  // namespace

TEST_F(SingletonTest, LastToWakeWinsAndOnlyItsDestructionEmptiesTheSlot) {
    auto* a = GameObject::Create("A")->AddComponent<Sounds>();
    auto* b = GameObject::Create("B")->AddComponent<Sounds>();
    EXPECT_EQ(Sounds::Instance(), b);
    // Destruction is deferred, so a frame has to pass before the slot is checked. Removing a must
    // not clear a slot that b has taken over.
    Destroy(&a->gameObject());
    app.Step(0.02f);
    EXPECT_EQ(Sounds::Instance(), b);
    Destroy(&b->gameObject());
    app.Step(0.02f);
    EXPECT_EQ(Sounds::Instance(), nullptr);
    EXPECT_EQ(Other::Instance(), nullptr);  // the two bases keep separate slots
}

TEST_F(SingletonTest, PersistentCopyIsRemovedAtTheEndOfItsFirstFrame) {
    // The builder runs on each load of the scene, so loading Home twice creates two Root objects.
    SceneManager::Register({"Home", 0, [](Scene&) {
        auto* r = GameObject::Create("MainModule")->AddComponent<Root>();
        r->IsPersistence = true;
    }});
    SceneManager::LoadScene("Home");
    Root* first = Root::Instance();
    ASSERT_NE(first, nullptr);
    // Unlike the raw pointer, this reference can be tested after the step to see whether the
    // object still lives.
    Ref<Root> firstRef = first;
    SceneManager::LoadScene("Home");  // loads the scene again: a second copy wakes
    // The second copy exists by now but must not take the slot, unlike the plain singletons above,
    // where the last to wake wins.
    EXPECT_EQ(Root::Instance(), first);
    app.Step(0.02f);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Root::Instance(), first);
    int copies = 0;
    // Looks through the roots of the loaded scenes, so the surviving copy is counted whichever of
    // them holds it.
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& g : s->Roots()) copies += g->GetComponent<Root>() ? 1 : 0;
    EXPECT_EQ(copies, 1);
}

TEST_F(SingletonTest, SlotOfADestroyedObjectReadsAsGoneWithoutItsDestroyStep) {
    // A subclass whose own OnDestroy forgets the base step must not leave a dangling slot.
    struct Careless : Cloneable<Careless, Singleton<Careless>> {
        // Hides the base step on purpose, so the slot has to notice by itself that its object is
        // gone.
        void OnDestroy() override {}
    };
    GameObject::Create("C")->AddComponent<Careless>();
    ASSERT_NE(Careless::Instance(), nullptr);
    Destroy(&Careless::Instance()->gameObject());
    app.Step(0.02f);
    EXPECT_EQ(Careless::Instance(), nullptr);
}

TEST_F(SingletonTest, LocatorKeepsTheLastSetAndReadsGoneOnceDestroyed) {
    auto* s1 = GameObject::Create("S1")->AddComponent<Screen>();
    auto* s2 = GameObject::Create("S2")->AddComponent<Screen>();
    CoreGame::Locator<Screen>::Set(s1);
    CoreGame::Locator<Screen>::Set(s2);
    EXPECT_EQ(CoreGame::Locator<Screen>::Instance(), s2);
    Destroy(&s2->gameObject());
    app.Step(0.02f);
    // The locator does not fall back to s1, which is still alive.
    EXPECT_EQ(CoreGame::Locator<Screen>::Instance(), nullptr);
    int plain = 4;
    // Types that are not engine objects work too; the slot then simply gives back the address it
    // was set to.
    CoreGame::Locator<int>::Set(&plain);
    EXPECT_EQ(CoreGame::Locator<int>::Instance(), &plain);
}

TEST_F(SingletonTest, MarkRefFindsTheEarliestLiveObjectByName) {
    auto* a = GameObject::Create("PanelSafeArea");
    a->AddComponent<MarkRef>();
    auto* b = GameObject::Create("PanelSafeArea");
    b->AddComponent<MarkRef>();
    GameObject::Create("UI_USERNAME")->AddComponent<MarkRef>();
    EXPECT_EQ(MarkRef::Find("PanelSafeArea"), a);
    EXPECT_EQ(MarkRef::FindList("PanelSafeArea"), (std::vector<GameObject*>{a, b}));
    // The name match is case-sensitive.
    EXPECT_EQ(MarkRef::Find("panelsafearea"), nullptr);
    Destroy(a);
    app.Step(0.02f);
    EXPECT_EQ(MarkRef::Find("PanelSafeArea"), b);
    // Both calls have to accept null without failing.
    MarkRef::Add(nullptr);
    MarkRef::Remove(nullptr);
    EXPECT_STREQ(PopupID::LeaderBoard, "LeaderBoard");
    EXPECT_STREQ(PopupID::ChangeUserName, "ChangeUserName");
}

TEST_F(SingletonTest, SingletonNewFindsTheFirstActiveObjectAndSearchesAgainWhenGone) {
    // A search that finds nothing must not be remembered, since a later call has to find f.
    EXPECT_EQ(Finder::instance(), nullptr);
    auto* hidden = GameObject::Create("Hidden");
    // Created before f but inactive, so the search has to pass over it.
    hidden->SetActive(false);
    hidden->AddComponent<Finder>();
    auto* f = GameObject::Create("F")->AddComponent<Finder>();
    EXPECT_EQ(Finder::instance(), f);
    Destroy(&f->gameObject());
    app.Step(0.02f);
    hidden->SetActive(true);
    // With f gone the remembered result is no longer valid, and the new search finds the object
    // that has become active.
    EXPECT_EQ(Finder::instance(), hidden->GetComponent<Finder>());
}
