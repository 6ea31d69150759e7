/*
 * Checks how Instantiate copies a tree of objects: which handles are redirected into the copy,
 * when the copy wakes and where it is placed.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

namespace {

// Holds handles that can point into the copied tree or out of it. Awake saves the value it finds,
// which shows whether the fields were filled in before the component woke.
struct Linker : Cloneable<Linker> {
    Ref<GameObject> inside;
    Ref<Transform> outside;
    std::vector<Ref<Linker>> peers;
    int value = 0;
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
};

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    App app;
};

}  // namespace

TEST_F(CloneTest, CloneRemapsHandlesInsideTheTreeAndKeepsOutsideOnes) {
    auto* outsider = GameObject::Create("Outside");
    auto* root = GameObject::Create("Board");
    auto* child = GameObject::Create("Pile", &root->transform());
    child->transform().localPosition = {5, 6, 0};
    child->tag = "Foundation";
    auto* a = root->AddComponent<Linker>();
    auto* b = child->AddComponent<Linker>();
    a->inside = child;
    a->outside = &outsider->transform();
    // One peer is the component itself and the other sits on a child, so both directions of the
    // remapping are covered, inside a vector too.
    a->peers = {a, b};
    a->value = 3;

    GameObject* clone = Instantiate(*root);
    ASSERT_NE(clone, root);
    auto* ca = clone->GetComponent<Linker>();
    GameObject* cchild = &clone->transform().GetChild(0)->gameObject();
    EXPECT_EQ(ca->inside.Get(), cchild);
    EXPECT_EQ(ca->outside.Get(), &outsider->transform());
    ASSERT_EQ(ca->peers.size(), 2u);
    EXPECT_EQ(ca->peers[0].Get(), ca);
    EXPECT_EQ(ca->peers[1].Get(), cchild->GetComponent<Linker>());
    // The 3 shows that value was copied before the clone's Awake ran.
    EXPECT_EQ(ca->awakeValue, 3);
    EXPECT_EQ(cchild->tag, "Foundation");
    EXPECT_EQ(cchild->transform().localPosition, (Vector3{5, 6, 0}));
    // The template keeps its own handles.
    EXPECT_EQ(a->inside.Get(), child);
}

TEST_F(CloneTest, InactiveTemplateGivesInactiveCloneThatWakesWhenActivated) {
    // Static, so that it outlives the fixture's app, which may still write to it on teardown. It
    // also lasts from one run of the test to the next, hence the clear.
    static std::vector<std::string> j;
    j.clear();
    auto* tmpl = GameObject::Create("Tmpl");
    tmpl->SetActive(false);
    auto* r = tmpl->AddComponent<Recorder>();
    r->journal = &j;
    r->label = "r";
    auto* parent = GameObject::Create("Parent");
    GameObject* c = Instantiate(*tmpl, &parent->transform());
    EXPECT_FALSE(c->activeSelf());
    // The clone shares the template's journal pointer, so an empty journal means that neither of
    // them has woken.
    EXPECT_TRUE(j.empty());
    c->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(c->transform().parent(), &parent->transform());
}

TEST_F(CloneTest, InstantiateFromComponentAndPlacement) {
    auto* tmpl = GameObject::Create("T");
    auto* child = GameObject::Create("C", &tmpl->transform());
    auto* l = child->AddComponent<Linker>();
    // Given a component, Instantiate copies the object it sits on and returns the matching
    // component of the copy.
    Linker* cl = Instantiate(*l);
    ASSERT_NE(cl, nullptr);
    EXPECT_NE(cl, l);
    EXPECT_EQ(cl->gameObject().name, "C");
    // The second argument is the position, the third the Euler angles in degrees.
    GameObject* placed = Instantiate(*tmpl, Vector3{10, 20, 0}, Vector3{0, 0, 45});
    EXPECT_EQ(placed->transform().position(), (Vector3{10, 20, 0}));
    EXPECT_FLOAT_EQ(placed->transform().eulerAngles().z, 45);
}
