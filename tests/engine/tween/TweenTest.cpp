/*
 * Drives tweens by hand through App::Step and checks the values they write on a Transform or
 * through a setter. A tween is started, then the app is stepped by a fixed share of its duration,
 * so with a linear ease the expected value follows by proportion. The cases also cover delay,
 * killing, destroyed targets, chained completions and whether the app may rest between frames.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;
namespace tw = engine::tween;

namespace {
// go must be set before t is bound to its transform, so the order of these members is part of the
// setup.
class TweenTest : public ::testing::Test {
protected:
    App app;
    GameObject* go = GameObject::Create("Card");
    Transform& t = go->transform();
};
}  // namespace

TEST_F(TweenTest, MoveReachesTargetAtDurationAndCompletesOnce) {
    int done = 0;
    tw::LocalMove(t, {100, 0, 0}, 0.1f).SetEase(tw::Ease::Linear).OnComplete([&] { ++done; });
    app.Step(0.05f);
    EXPECT_NEAR(t.localPosition.x, 50, 1e-3);
    app.Step(0.05f);
    EXPECT_EQ(t.localPosition, (Vector3{100, 0, 0}));
    EXPECT_EQ(done, 1);
    app.Step(0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatTime) {
    tw::LocalMoveY(t, 10, 0.1f).SetEase(tw::Ease::Linear).SetDelay(0.1f);
    app.Step(0.05f);
    t.localPosition.y = 4;  // moved by someone before the tween starts
    app.Step(0.05f);
    EXPECT_FLOAT_EQ(t.localPosition.y, 4);
    app.Step(0.05f);
    // Half of the run from 4 to 10 gives 7; a start value taken when the tween was made would give
    // 5.
    EXPECT_NEAR(t.localPosition.y, 7, 1e-3);
}

TEST_F(TweenTest, RotateGoesTheFullAngleAndJumpLandsOnTarget) {
    tw::LocalRotate(t, {0, 0, -680}, 0.2f).SetEase(tw::Ease::Linear);
    tw::LocalJump(t, {200, -100, 0}, 1000, 1, 0.2f);
    app.Step(0.1f);
    // Half of -680. Going the short way round would end at 40 instead, since -680 + 720 = 40.
    EXPECT_NEAR(t.localEulerAngles.z, -340, 1e-2);
    EXPECT_NEAR(t.localPosition.x, 100, 1e-2);
    EXPECT_NEAR(t.localPosition.y, -50 + 1000, 1e-1);  // top of the hop
    app.Step(0.1f);
    EXPECT_EQ(t.localPosition, (Vector3{200, -100, 0}));
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, -680);
}

TEST_F(TweenTest, FadeScaleAndTimeScale) {
    float alpha = 1;
    tw::Fade(go, [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.2f).SetEase(tw::Ease::Linear);
    tw::Scale(t, 2.0f, 0.2f).SetEase(tw::Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(alpha, 1);                  // scaled time stands still
    EXPECT_NEAR(t.localScale.x, 1.5f, 1e-4);    // real time does not
    Time::SetTimeScale(1);
    // The fade used none of the first step, so this one brings it to half of its 0.2 s.
    app.Step(0.1f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillAllAndKillByTargetEndWithoutCompleting) {
    int done = 0;
    auto* other = GameObject::Create("Other");
    tw::LocalMoveX(t, 10, 1).OnComplete([&] { ++done; });
    tw::LocalMoveX(other->transform(), 10, 1).OnComplete([&] { ++done; });
    // Kill returns how many tweens it ended: the one on t, while the one on other stays until
    // KillAll.
    EXPECT_EQ(tw::Kill(&t), 1);
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0);
    EXPECT_EQ(tw::KillAll(), 1);
    EXPECT_EQ(done, 0);
    auto h = tw::LocalMoveX(t, 10, 1).OnComplete([&] { ++done; });
    h.Kill(true);  // complete: jump to the end
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.IsActive());
    h.SetDelay(1).Kill();  // a dead handle does nothing
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsSilentlyAndCompletionMayChain) {
    int done = 0;
    tw::LocalMoveX(t, 10, 0.1f).OnComplete([&] { ++done; });
    Destroy(go);
    app.Step(0.05f);
    app.Step(0.1f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw::ActiveCount(), 0);

    auto* g2 = GameObject::Create("G2");
    Transform& t2 = g2->transform();
    // The completion callback starts a new tween while the app is still inside Step; the second
    // step runs it from 10 back to 0.
    tw::LocalMoveX(t2, 10, 0.05f).SetEase(tw::Ease::Linear).OnComplete([&] {
        tw::LocalMoveX(t2, 0, 0.05f).SetEase(tw::Ease::Linear).OnComplete([&] { ++done; });
    });
    app.Step(0.05f);
    app.Step(0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t2.localPosition.x, 0);
}

TEST(EaseTest, EndsAndShapes) {
    // Walks the enum by number up to OutBounce, so an ease placed after that is not covered.
    for (int e = 0; e <= static_cast<int>(tw::Ease::OutBounce); ++e) {
        EXPECT_FLOAT_EQ(tw::Evaluate(static_cast<tw::Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(tw::Evaluate(static_cast<tw::Ease>(e), 1), 1) << e;
    }
    EXPECT_GT(tw::Evaluate(tw::Ease::OutCubic, 0.5f), 0.8f);
    EXPECT_GT(tw::Evaluate(tw::Ease::OutExpo, 0.5f), 0.95f);
    EXPECT_GT(tw::Evaluate(tw::Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

// A running tween keeps the window loop from resting; once it ends the loop may rest again.
TEST(TweenIdle, ARunningTweenNeedsEveryFrame) {
    engine::App app;
    auto* go = engine::GameObject::Create("Mover");
    app.Step(0.01f);
    EXPECT_GT(app.SecondsUntilWake(), 0.0);
    engine::tween::LocalMove(go->transform(), {10, 0, 0}, 0.1f);
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), 0.0);
    // 12 steps of 0.02 s make 0.24 s, well past the 0.1 s move.
    for (int i = 0; i < 12; ++i) app.Step(0.02f);
    EXPECT_GT(app.SecondsUntilWake(), 0.0);
}
