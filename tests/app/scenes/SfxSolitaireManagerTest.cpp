/*
 * Plays the win cascades, pooled particle effects and star flight of SfxSolitaireManager in a
 * headless App, one fixed frame at a time, and checks places, counts and done actions at chosen
 * moments. The fixture builds the manager and four tagged foundations and steps one frame before a
 * test body begins. Tests then call the manager's static entry points, advance time with Run or
 * single steps, and read back listCards, sfx_root and the children of the foundations. A landed
 * card is destroyed, so its last state reaches the tests through g_landings, which a probe
 * component fills as the card goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "app/scenes/EffectsSceneData.h"
#include "app/scenes/GameResources.h"
#include "table/effects/FxStar.h"
#include "table/effects/ParticleSprites.h"
#include "table/effects/ParticleSystem.h"
#include "table/effects/SfxSolitaireManager.h"
#include "tests/table/board/ScreenDouble.h"

using namespace engine;
using SFX = SfxSolitaireManager::SFX;
using Suit = SolitaireCardInfo::Type;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kDiamond = static_cast<int>(SfxSolitaireManager::EffectSolitaireWin::Diamond);

// Where and when each cascade card went, recorded by a component every card clones.
struct Landing {
    std::string name;
    Vector3 position;  // local
    Vector3 scale;
    float angle = 0.0f;
    int order = 0;
    float time = 0.0f;
};
// Global because the probes that write here are cloned along with the cards and hold no link to
// the test. It keeps its entries from one cascade to the next, so a test clears it before it
// starts one.
std::vector<Landing> g_landings;

// Added once to the manager's preCard, it is cloned with each card and writes one Landing when
// that card is destroyed.
class LandingProbe : public Cloneable<LandingProbe> {
public:
    // The renderer may go first when the card goes, so its order is read every frame.
    void LateUpdate() override {
        if (const auto* sr = gameObject().GetComponent<SpriteRenderer>()) order_ = sr->sortingOrder;
    }
    void OnDestroy() override {
        const Transform& t = transform();
        g_landings.push_back({gameObject().name, t.localPosition, t.localScale, t.localEulerAngles.z, order_, Time::time()});
    }

private:
    // The last order seen by LateUpdate; -1 in a landing means no frame ever found a renderer on
    // the card.
    int order_ = -1;
};

// App is the first member, so it is built before the constructor body uses Screen, the renderer
// and the manager, and it is destroyed after the others. The pointers to manager, foundations and
// hosts are plain views of scene objects and own nothing.
class SfxSolitaireManagerTest : public ::testing::Test {
protected:
    SfxSolitaireManagerTest() {
        Log::SetEcho(false);
        Screen::SetSize(540, 960);
        SortingLayers::Define({"Default", "Effects"});
        app.SetRenderer(std::make_unique<HeadlessRenderer>());
        RegisterGameResources();
        manager = EffectsSceneData::BuildSfxSolitaireManager();
        manager->Host = screen;
        // Foundations as the board tags them at a win: the suits sit in another order than 0..3.
        SfxSolitaireManager::FoundationSuits = {Suit::Pike, Suit::Heart, Suit::Tile, Suit::Clover};
        foundations = GameObject::Create("Foundations");
        for (int i = 0; i < 4; ++i) {
            GameObject* f = GameObject::Create("F" + std::to_string(i), &foundations->transform());
            f->tag = "Foundation";
            f->transform().localPosition = {100.0f * i, 700.0f, 0.0f};
            // A dealt card takes over this slot's local position and scale, which is why the tests
            // expect (0, -4, 0) and 0.9. The slot also stays as the one permanent child that
            // CardsOnFoundations subtracts.
            GameObject* slot = GameObject::Create("slot", &f->transform());
            slot->transform().localPosition = {0.0f, -4.0f, 0.0f};
            slot->transform().localScale = {0.9f, 0.9f, 1.0f};
            hosts.push_back(f);
        }
        app.Step(kDt);  // the manager starts and becomes the current one
    }
    ~SfxSolitaireManagerTest() override {
        // Layers and log echo are set through static calls and would otherwise carry over into the
        // next test in the same process.
        SortingLayers::Define({"Default"});
        Log::SetEcho(true);
    }

    // Steps whole frames until the time is covered. The 1e-4 slack absorbs rounding in the sum:
    // Run(0.1f) is six frames, and without the slack a sum just under 0.1 could add a seventh.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) app.Step(kDt);
    }
    // Objects below the foundations other than their own slots: cascade cards left standing.
    int CardsOnFoundations() const {
        // Reads the raw pointers in hosts, so a test that destroys the foundations has to empty
        // hosts before calling this.
        int n = 0;
        for (GameObject* h : hosts) n += h->transform().childCount() - 1;
        return n;
    }
    // The inverse of FoundationSuits: from a suit number to the index of the foundation that holds
    // it. The result is used as an index into hosts, so each suit 0..3 must appear in
    // FoundationSuits.
    int HostOfSuit(int t) const {
        for (int i = 0; i < 4; ++i)
            if (static_cast<int>(SfxSolitaireManager::FoundationSuits[static_cast<size_t>(i)]) == t) return i;
        return -1;
    }
    // World position of a card, or a far-off point once the card is gone, so a check against a
    // real place fails instead of following a null reference. Two cards that are both gone compare
    // equal.
    Vector3 CardPos(int suit, int value) const {
        const auto& ref = manager->listCards[static_cast<size_t>(suit)][static_cast<size_t>(value)];
        return ref ? ref->transform().position() : Vector3{-9999, -9999, 0};
    }

    App app;
    std::shared_ptr<board_test::ScreenDouble> screen = std::make_shared<board_test::ScreenDouble>();
    SfxSolitaireManager* manager = nullptr;
    GameObject* foundations = nullptr;
    std::vector<GameObject*> hosts;
};

TEST_F(SfxSolitaireManagerTest, EachEffectKindShowsItsOwnPooledEffect) {
    struct Case {
        SFX kind;
        std::shared_ptr<const Sprite> sprite;  // the sprite that sets the effect apart
    };
    const std::vector<Case> cases = {
        {SFX::Card_Move, ParticleSprites::SoftDot()},         {SFX::Correct_Heart, ParticleSprites::SuitPip(0)},
        {SFX::Correct_Club, ParticleSprites::SuitPip(1)},     {SFX::Correct_Diamond, ParticleSprites::SuitPip(2)},
        {SFX::Correct_Spade, ParticleSprites::SuitPip(3)},    {SFX::Collide_Star, ParticleSprites::Sparkle()},
        {SFX::Collide_Heart, ParticleSprites::SuitPip(0)},    {SFX::Collide_Club, ParticleSprites::SuitPip(1)},
        {SFX::Collide_Diamond, ParticleSprites::SuitPip(2)},  {SFX::Collide_Spade, ParticleSprites::SuitPip(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new effect is appended as the last child of sfx_root, so the count taken before the
        // call is also the index of the effect it shows.
        const int before = manager->sfx_root->childCount();
        SfxSolitaireManager::ShowEffect(c.kind, {120.0f, -40.0f, 0.0f}, 0.5f);
        ASSERT_EQ(manager->sfx_root->childCount(), before + 1);
        Transform* fx = manager->sfx_root->GetChild(before);
        EXPECT_NEAR(fx->position().x, 120.0f, 1e-3f);
        EXPECT_NEAR(fx->position().y, -40.0f, 1e-3f);
        EXPECT_EQ(fx->localScale, (Vector3{0.5f, 0.5f, 0.5f}));
        auto* ps = fx->gameObject().GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_TRUE(ps->IsAlive());
        bool found = false;
        // An effect may have several emitters, and one with the right sprite is enough. Sprites
        // are compared by pointer, which relies on ParticleSprites handing out the same object on
        // each call.
        for (const ParticleEmitter& e : ps->emitters) found = found || e.sprite == c.sprite;
        EXPECT_TRUE(found);
    }
    // A kind outside the ten shows nothing.
    const int shown = manager->sfx_root->childCount();
    SfxSolitaireManager::ShowEffect(static_cast<SFX>(10), {}, 1.0f);
    SfxSolitaireManager::ShowEffect(static_cast<SFX>(-1), {}, 1.0f);
    EXPECT_EQ(manager->sfx_root->childCount(), shown);

    // Played out, they go back to the pool; the next landing reuses one instead of cloning.
    Run(1.5f);
    EXPECT_EQ(manager->sfx_root->childCount(), 0);
    EXPECT_EQ(Pools::Get(SfxSolitaireManager::kPoolName).SpawnedCount(), 0);
    // Counted before the next effect shows: taking a parked object lowers the count by one, while
    // cloning a new one would leave it as it was.
    const int parked = Pools::Get(SfxSolitaireManager::kPoolName).ParkedCount();
    SfxSolitaireManager::ShowEffect(SFX::Correct_Heart, {}, 1.0f);
    EXPECT_EQ(Pools::Get(SfxSolitaireManager::kPoolName).ParkedCount(), parked - 1);
}

TEST_F(SfxSolitaireManagerTest, CascadeCardsStandOnTheFoundationOfTheirSuitKingOnTop) {
    // No frame is stepped after this call, so the checks below also show that all 52 cards are
    // dealt before it returns.
    SfxSolitaireManager::ShowEffectCard(kDiamond, 0.0f, nullptr);
    ASSERT_EQ(manager->listCards.size(), 4u);
    static const char* names[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int t = 0; t < 4; ++t) {
        ASSERT_EQ(manager->listCards[static_cast<size_t>(t)].size(), 13u);
        for (int v = 0; v < 13; ++v) {
            GameObject* card = manager->listCards[static_cast<size_t>(t)][static_cast<size_t>(v)].Get();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->name, std::to_string(t) + " - " + names[v]);
            // The parent is looked up by suit, not by index t, because FoundationSuits puts the
            // suits in a different order from 0..3.
            EXPECT_EQ(card->transform().parent(), &hosts[static_cast<size_t>(HostOfSuit(t))]->transform());
            EXPECT_EQ(card->transform().localPosition, (Vector3{0.0f, -4.0f, 0.0f}));
            EXPECT_EQ(card->transform().localScale, (Vector3{0.9f, 0.9f, 1.0f}));
            // Cards of a suit share one spot, so the value serves as drawing order: Ace 0 at the
            // bottom, King 12 on top.
            EXPECT_EQ(card->GetComponent<SpriteRenderer>()->sortingOrder, v);
        }
    }
    EXPECT_EQ(CardsOnFoundations(), 52);
}

TEST_F(SfxSolitaireManagerTest, FourPointCascadeSendsEachSuitKingFirstToItsPointThenRunsTheDoneAction) {
    int done = 0;
    SfxSolitaireManager::ShowEffectCard(kDiamond, 0.0f, [&] { ++done; });
    // All thirteen cards of a suit start on this one spot, so the same value serves for the Ace
    // below.
    const Vector3 start = CardPos(0, 12);

    Run(1.05f);  // the cascade waits 1 s, then suit 0 leaves King first
    EXPECT_NE(CardPos(0, 12), start);
    EXPECT_EQ(CardPos(0, 0), start);
    // Suit 1 has not begun yet: its King still lies exactly on its Ace.
    EXPECT_EQ(CardPos(1, 12), CardPos(1, 0));

    // Brings the time to 3.25 s after the call.
    Run(2.2f);  // every suit's King has reached its point: above, right, below, left
    const Vector3 points[4] = {{0, 125, 0}, {125, 0, 0}, {0, -125, 0}, {-125, 0, 0}};
    for (int t = 0; t < 4; ++t) {
        EXPECT_NEAR(CardPos(t, 12).x, points[t].x, 0.5f) << t;
        EXPECT_NEAR(CardPos(t, 12).y, points[t].y, 0.5f) << t;
    }
    EXPECT_EQ(done, 0);

    // Stops on the very frame the done action runs, so the count of 8 below (Q and K of four
    // suits) is read before the bursts end. The limit of 400 frames, about 6.7 s, keeps a cascade
    // that never ends from hanging the test.
    for (int i = 0; i < 400 && done == 0; ++i) app.Step(kDt);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(Time::time(), 5.3f, 0.3f);
    // The finale: A to J are gone at once, Q and K still bursting.
    EXPECT_EQ(CardsOnFoundations(), 8);
    Run(0.6f);
    EXPECT_EQ(CardsOnFoundations(), 0);
    EXPECT_EQ(manager->LiveCardCount(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(SfxSolitaireManagerTest, SkippingLeavesNoCardsRunsNoDoneActionAndTheNextWinStartsFresh) {
    int done = 0;
    // The skips fall in the opening 1 s wait, twice while cards are under way, and once just after
    // the done action has run but before the last cards are gone.
    for (float skipAt : {0.5f, 2.0f, 4.2f, 5.25f}) {
        SCOPED_TRACE(skipAt);
        SfxSolitaireManager::ShowEffectCard(kDiamond, 0.0f, [&] { ++done; });
        EXPECT_EQ(CardsOnFoundations(), 52);
        Run(skipAt);
        // Read after the run and before the stop, so a done action set off by the stop itself, or
        // by anything left running after it, shows up as a difference.
        const int doneBefore = done;
        SfxSolitaireManager::StopEffectCard();
        app.Step(kDt);
        EXPECT_EQ(CardsOnFoundations(), 0);
        EXPECT_EQ(manager->LiveCardCount(), 0);
        // No tween may outlive the cards it moved.
        EXPECT_EQ(tween::ActiveCount(), 0);
        // Longer than a whole cascade of about 5.3 s, so a routine that survived the stop would
        // have time to reach its done action here.
        Run(6.0f);
        EXPECT_EQ(done, doneBefore);
        EXPECT_EQ(CardsOnFoundations(), 0);
    }
    // Skipped before the finale three times: only the run that reached its finale reported an end.
    EXPECT_EQ(done, 1);
}

TEST_F(SfxSolitaireManagerTest, ASecondWinReplacesARunningCascadeAndAGoneBoardBreaksNothing) {
    int done = 0;
    SfxSolitaireManager::ShowEffectCard(kDiamond, 0.0f, [&] { ++done; });
    Run(2.0f);
    // Adding 10 instead of 1 tells the two done actions apart: a final 10 means the second ran
    // once and the first never did, while 11 would mean both ran.
    SfxSolitaireManager::ShowEffectCard(kDiamond, 0.0f, [&] { done += 10; });
    // The replaced cards are counted only after a frame has passed; 52 then means the first set is
    // gone and just the new one stands.
    app.Step(kDt);
    EXPECT_EQ(CardsOnFoundations(), 52);

    // The board (and with it the foundations and cards) goes while the cascade still runs.
    Run(1.0f);
    Destroy(foundations);
    // These pointers lead to children of the destroyed foundations and must not be followed any
    // more.
    hosts.clear();
    Run(6.0f);
    // The done action still arrives although the cards vanished halfway, so whoever waits for the
    // end of the cascade is not left waiting.
    EXPECT_EQ(done, 10);
    EXPECT_EQ(manager->LiveCardCount(), 0);
}

TEST_F(SfxSolitaireManagerTest, TestModeJumpCascadeTurnsCardsAndLeftHandAimsFurtherLeft) {
    // In test mode testEffect decides which cascade plays, whatever effect number the call passes;
    // here kDiamond is passed and the jump cascade runs.
    manager->isTestMode = true;
    manager->testEffect = static_cast<SfxSolitaireManager::EffectSolitaireWin>(0);
    float rightX = 0.0f, leftX = 0.0f;
    for (bool right : {true, false}) {
        screen->rightHand = right;
        int done = 0;
        SfxSolitaireManager::ShowEffectCard(kDiamond, 0.0f, [&] { ++done; });
        // The 1 s opening wait plus 26 frames, about 1.43 s in all.
        Run(1.0f + 26 * kDt);
        // The first cards (Kings, suit by suit) are in the air, turning; the Aces still wait.
        GameObject* king = manager->listCards[0][12].Get();
        ASSERT_NE(king, nullptr);
        EXPECT_LT(king->transform().localEulerAngles.z, 0.0f);
        EXPECT_EQ(manager->listCards[0][0]->transform().localEulerAngles.z, 0.0f);
        Run(0.45f);
        float sum = 0.0f;
        int n = 0;
        for (int t = 0; t < 4; ++t) {
            // A King that has already gone yields null and is left out of the mean.
            if (GameObject* k = manager->listCards[static_cast<size_t>(t)][12].Get()) {
                sum += k->transform().localPosition.x;
                ++n;
            }
        }
        // Must stop the test here, since the mean below divides by n.
        ASSERT_GT(n, 0);
        (right ? rightX : leftX) = sum / n;
        for (int i = 0; i < 900 && done == 0; ++i) app.Step(kDt);
        EXPECT_EQ(done, 1);
        Run(1.0f);
        EXPECT_EQ(CardsOnFoundations(), 0);
    }
    // Landing x is uniform over 13.54..667, less 645.5 for the left hand.
    EXPECT_GT(rightX, 13.0f);
    // The draws are not seeded in this test, so both checks use the ends of the ranges and not an
    // expected mean: the right hand's range begins at 13.54 and the left hand's ends at 667 -
    // 645.5 = 21.5.
    EXPECT_LT(leftX, 667.0f - 645.5f);
}

// Closed range with a little slack for float rounding, so {0.9f, 0.9f} can stand for one fixed
// value.
struct Range {
    float min, max;
    bool Has(float v) const { return v >= min - 1e-3f && v <= max + 1e-3f; }
};

// Starts the effect routines directly instead of through ShowEffectCard, so the test itself deals
// the cards and sets the done delay and callback first.
TEST_F(SfxSolitaireManagerTest, UnstartedCascadeVariantsTakeEachCardFromItsStartToItsEndAndLeaveNothing) {
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
        Routine (*effect)(SfxSolitaireManager&);
        bool rises;       // first off the top of the board, then back in
        Range x, y;       // where it lands, local
        float angle;      // about z on the way back in
        bool mirrored;
        Range scale;      // |x scale| at the end
        // Added to the card's own order: a King (12) with 2 here ends at 14.
        int orderUp;
        float arrival;    // from the card's start
    };
    // A rising card needs 0.3 s before its 0.416665 s way back in, so it arrives 0.716665 s after
    // its start; the bounce takes the second part alone.
    const float rise = 0.3f + 0.416665f;
    // The slide ranges are left as sums of their shifts. Worked out, x runs from 13.54 to 1179
    // when sliding right and from -1010.46 to 155 when sliding left.
    const std::vector<Case> cases = {
        {"rise and drop", [](SfxSolitaireManager& m) { return m.Effect_1(); }, true, {13.54f, 667.0f}, {-1519.0f, -861.0f}, 0.0f, true,
         {0.81f, 1.53f}, 2, rise},
        {"bounce", [](SfxSolitaireManager& m) { return m.Effect_3(); }, false, {13.54f, 667.0f}, {-1419.0f, -861.0f}, 0.0f, false,
         {0.9f, 0.9f}, 1, 0.416665f},
        {"slide right", [](SfxSolitaireManager& m) { return m.Effect_4(); }, true, {13.54f, 667.0f - 1536.0f + 2048.0f},
         {-1419.0f, -550.4f}, 45.0f, false, {0.81f, 1.53f}, 1, rise},
        {"slide left", [](SfxSolitaireManager& m) { return m.Effect_5(); }, true, {13.54f + 1024.0f - 2048.0f, 667.0f + 1024.0f - 1536.0f},
         {-1419.0f, -550.4f}, -45.0f, false, {0.81f, 1.53f}, 1, rise},
    };
    // Has to be on preCard before InitCards clones it; cards dealt earlier would carry no probe.
    manager->preCard->AddComponent<LandingProbe>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SfxSolitaireManager::SeedRandom(7);
        g_landings.clear();
        int done = 0;
        SfxSolitaireManager::InitCards();
        manager->delayCallDone = 0.0f;
        manager->callbackDone = [&] { ++done; };
        const float t0 = Time::time();
        manager->StartCoroutine(c.effect(*manager));

        // The first card (suit 0's King) leaves after 1 s; a rising one is off the top 0.25 s later,
        // and a sliding one comes back in from the side it slides away from.
        Run(1.25f);
        // This reference is last read 1.35 s into the cascade. The earliest King to go is the
        // bouncing one at about 1.42 s, so the card is still there for each read.
        const Transform& king = manager->listCards[0][12]->transform();
        if (c.rises) {
            EXPECT_NEAR(king.localPosition.y, 1373.52f, 1e-2f);
        }
        // Suit 0's Ace is card number 48 in the order of leaving and starts at 1 + 48 * 0.05 = 3.4
        // s, so it still lies on its slot.
        EXPECT_EQ(manager->listCards[0][0]->transform().localPosition, (Vector3{0.0f, -4.0f, 0.0f}));
        Run(0.1f);
        if (c.angle > 0) {
            EXPECT_LT(king.localPosition.x, -500.0f);
        } else if (c.angle < 0) {
            EXPECT_GT(king.localPosition.x, 700.0f);
        }

        // Brings the time to 5.35 s. The last card, suit 3's Ace, starts at 1 + 51 * 0.05 = 3.55 s
        // and arrives by about 4.27 s.
        Run(4.0f);
        EXPECT_EQ(done, 1);
        ASSERT_EQ(g_landings.size(), 52u);
        static const char* names[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        for (int v = 0; v < 13; ++v) {
            for (int t = 0; t < 4; ++t) {
                const std::string name = std::to_string(t) + " - " + names[v];
                SCOPED_TRACE(name);
                // Looked up by name, which is unique within a deal, so the order in which cards
                // were destroyed does not matter here.
                auto it = std::find_if(g_landings.begin(), g_landings.end(), [&](const Landing& l) { return l.name == name; });
                ASSERT_NE(it, g_landings.end());
                // Kings first, suit by suit, 0.05 s apart; each goes the moment it arrives.
                const float start = t0 + 1.0f + 0.05f * static_cast<float>((12 - v) * 4 + t);
                EXPECT_NEAR(it->time, start + c.arrival, 2.5f * kDt);
                EXPECT_TRUE(c.x.Has(it->position.x)) << it->position.x;
                EXPECT_TRUE(c.y.Has(it->position.y)) << it->position.y;
                EXPECT_TRUE(c.scale.Has(std::abs(it->scale.x))) << it->scale.x;
                EXPECT_EQ(it->scale.y < 0, c.mirrored);
                EXPECT_FLOAT_EQ(it->angle, c.angle);
                EXPECT_EQ(it->order, v + c.orderUp);
            }
        }
        EXPECT_EQ(CardsOnFoundations(), 0);
        EXPECT_EQ(manager->LiveCardCount(), 0);
        EXPECT_EQ(tween::ActiveCount(), 0);
    }
    // The stored lambda refers to the done counter of the last loop pass, which no longer exists,
    // so it must go before another cascade runs.
    manager->callbackDone = nullptr;

    // The same seed replays the same cascade.
    std::vector<Landing> first;
    for (int run = 0; run < 2; ++run) {
        SfxSolitaireManager::SeedRandom(11);
        g_landings.clear();
        SfxSolitaireManager::InitCards();
        manager->StartCoroutine(manager->Effect_5());
        Run(5.0f);
        ASSERT_EQ(g_landings.size(), 52u);
        // Copied because the second run clears g_landings.
        if (run == 0) first = g_landings;
    }
    // Compares entry by entry and exactly, so the cards must also go in the same order in both
    // runs.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, g_landings[i].position) << i;
}

TEST_F(SfxSolitaireManagerTest, StarFlightLandsOnItsMovingTargetRunsItsDoneActionOnceAndGoes) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate);
        GameObject* parent = GameObject::Create("stars");
        GameObject* from = GameObject::Create("from");
        from->transform().localPosition = {-200.0f, -300.0f, 0.0f};
        GameObject* to = GameObject::Create("to");
        to->transform().localPosition = {150.0f, 400.0f, 0.0f};
        int done = 0;
        // Taken inside the callback, which looks the star up under its parent: the star must still
        // exist, and stand on its target, when the done action runs.
        Vector3 doneAt;  // where the star stood when its done action ran
        const float t0 = Time::time();
        SfxSolitaireManager::ShowEffectStarMove(0, 0.5f, &parent->transform(), &from->transform(), &to->transform(),
                                                immediate, [&] {
                                                    ++done;
                                                    doneAt = parent->transform().GetChild(0)->position();
                                                });
        ASSERT_EQ(parent->transform().childCount(), 1);
        Transform& fx = *parent->transform().GetChild(0);
        FxStar* star = fx.gameObject().GetComponent<FxStar>();
        ASSERT_NE(star, nullptr);
        // Copied now because the star and its component are gone by the end of the pass.
        const float flight = star->MoveDuration;
        EXPECT_EQ(fx.localScale, (Vector3{0.5f, 0.5f, 0.5f}));
        EXPECT_EQ(fx.position(), from->transform().position());
        EXPECT_TRUE(star->particle->gameObject().activeInHierarchy());

        // The sparkle plays alone, then the star shows and sets off for wherever its target now is.
        Run(0.8f);
        EXPECT_FALSE(star->star->activeSelf());
        EXPECT_EQ(fx.position(), from->transform().position());
        Run(0.1f);
        EXPECT_TRUE(star->star->activeSelf());
        // The star set off at 0.875 s and is already flying at 0.9 s, so landing on the new place
        // shows that it follows its target in flight.
        to->transform().localPosition = {250.0f, 350.0f, 0.0f};
        const int bursts = manager->sfx_root->childCount();
        // The burst spawned under sfx_root marks the frame of landing; the loop ends on that frame
        // so the time can be checked against it.
        for (int i = 0; i < 120 && manager->sfx_root->childCount() == bursts; ++i) app.Step(kDt);
        ASSERT_EQ(manager->sfx_root->childCount(), bursts + 1);
        EXPECT_NEAR(Time::time(), t0 + 0.875f + flight, 2.5f * kDt);
        const Transform& burst = *manager->sfx_root->GetChild(bursts);
        EXPECT_NEAR(burst.position().x, 250.0f, 1e-2f);
        EXPECT_NEAR(burst.position().y, 350.0f, 1e-2f);
        EXPECT_EQ(burst.localScale, (Vector3{0.5f, 0.5f, 0.5f}));

        // Without the immediate flag the done action waits about 1 s after landing: not yet at 0.9
        // s, done by 1.05 s, with the star standing on its target until then. With the flag it has
        // already run on the landing frame.
        if (!immediate) {
            EXPECT_EQ(done, 0);
            Run(0.9f);
            EXPECT_EQ(done, 0);
            EXPECT_EQ(parent->transform().childCount(), 1);
            Run(0.15f);
        }
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(doneAt.x, 250.0f, 1e-2f);
        EXPECT_NEAR(doneAt.y, 350.0f, 1e-2f);
        EXPECT_EQ(parent->transform().childCount(), 0);
        // Time for a second call of the done action to show itself, if there were one.
        Run(1.5f);
        EXPECT_EQ(done, 1);
        Destroy(parent);
        Destroy(from);
        Destroy(to);
        Run(1.0f);
    }
}

}  // namespace
