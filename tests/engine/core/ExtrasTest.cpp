/*
 * Tests three small parts of the engine separately: animation curves, 2D colliders and object
 * pools. The collider and pool tests create an App first, since they work with game objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AnimationCurve.h"
#include "engine/core/App.h"
#include "engine/core/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;

TEST(CurveTest, HermiteKeysHoldOutsideAndMayOvershoot) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_NEAR(lin.Evaluate(0.25f), 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(lin.Evaluate(2), 1);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5);
    // A smooth ease starts slowly: at 0.1 it gives 3 * 0.01 - 2 * 0.001 = 0.028.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    // With flat tangents the curve falls from 1.2 at 0.7 to 1 at 1. At 0.8, a third of the way, it
    // has eased about 0.26 of the drop and is near 1.15.
    AnimationCurve over{{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    EXPECT_NEAR(over.Evaluate(0.7f), 1.2f, 1e-5);
    EXPECT_GT(over.Evaluate(0.8f), 1.0f);
    // An infinite tangent makes a step: the value of the left key holds until the next key.
    AnimationCurve step{{0, 0, 0, INFINITY}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

TEST(ColliderTest, BoxAndCircleFollowTheTransform) {
    App app;
    auto* g = GameObject::Create("Card");
    g->transform().localPosition = {100, 0, 0};
    g->transform().localScale = {2, 2, 1};
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = {10, 20};
    // Scaled by 2, the box is 20 by 40 around (100, 0), so x runs from 90 to 110 and y from -20 to
    // 20.
    EXPECT_TRUE(box->OverlapPoint({109, 19}));
    EXPECT_FALSE(box->OverlapPoint({111, 0}));
    auto* g2 = GameObject::Create("Coin");
    auto* circle = g2->AddComponent<CircleCollider2D>();
    circle->radius = 5;
    // The point is exactly 5 away, so the edge counts as inside; (4, 4) is about 5.66 away.
    EXPECT_TRUE(circle->OverlapPoint({3, 4}));
    EXPECT_FALSE(circle->OverlapPoint({4, 4}));
    EXPECT_EQ(OverlapPoint({105, 0}), box);
    g->SetActive(false);
    EXPECT_EQ(OverlapPoint({105, 0}), nullptr);
}

TEST(PoolTest, SpawnReusesDespawnedClonesAndForgetsDestroyedOnes) {
    std::vector<std::string> j;  // outlives the app's teardown
    App app;
    auto* prefab = GameObject::Create("FX");
    // Kept inactive so that the prefab itself does not wake and the journal holds only the clone's
    // events.
    prefab->SetActive(false);
    auto* r = prefab->AddComponent<Recorder>();
    r->journal = &j;
    r->label = "fx";
    ObjectPool& pool = Pools::Get("SFX");
    EXPECT_EQ(&Pools::Get("SFX"), &pool);
    GameObject* a = pool.Spawn(*prefab, Vector3{5, 5, 0}, Vector3{});
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), (Vector3{5, 5, 0}));
    EXPECT_TRUE(pool.Despawn(a));
    // A clone that is already parked is refused, so it cannot be handed out twice.
    EXPECT_FALSE(pool.Despawn(a));
    EXPECT_FALSE(a->activeInHierarchy());
    GameObject* b = pool.Spawn(*prefab);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->scene(), SceneManager::GetActiveScene());  // not left in the pool's kept scene
    // One Awake but two OnEnable lines: a reused clone is switched on again, not woken anew.
    EXPECT_EQ(j, (std::vector<std::string>{"fx.Awake", "fx.OnEnable", "fx.OnDisable", "fx.OnEnable"}));
    Destroy(b);
    // Destroy takes effect at the end of a frame, so the pool can only forget the clone after a
    // step.
    app.Step(0.02f);
    EXPECT_EQ(pool.SpawnedCount(), 0);
    GameObject* c = pool.Spawn(*prefab);
    EXPECT_NE(c, nullptr);
    EXPECT_TRUE(Pools::Despawn(c));
    // Parked clones survive a single scene load.
    SceneManager::Register({"Next", 1, nullptr});
    SceneManager::LoadScene("Next");
    // Only c is parked, as the earlier clone was destroyed.
    EXPECT_EQ(pool.ParkedCount(), 1);
}
