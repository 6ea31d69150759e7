/*
 * Runs particle systems in a headless app and checks both their own counts and what reaches the
 * renderer's draw list. The fixture sets up the sorting layers and sprites that emitters refer to,
 * then tests build emitters, attach them to an object and advance time in fixed steps of a
 * sixtieth of a second. Lifetimes, emission and scale can therefore be worked out as frame counts
 * and exact sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "table/effects/ParticlePresets.h"
#include "table/effects/ParticleSprites.h"
#include "table/effects/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        Log::SetEcho(false);
        Screen::SetSize(540, 960);
        SortingLayers::Define({"Default", "Effects"});
        auto r = std::make_unique<HeadlessRenderer>();
        // The app takes ownership on the next line; this pointer is kept to read the draw list.
        renderer = r.get();
        app.SetRenderer(std::move(r));
        // Plain pictures, one per kind, as a provider could give them.
        ParticleSprites::Provide([] {
            auto pic = [](const char* name) { return Sprite::FromImage(Image(2, 2), name); };
            return ParticleSprites::Pictures{pic("dot"), pic("sparkle"), pic("star"),
                                             {pic("heart"), pic("clover"), pic("tile"), pic("pike")}};
        });
    }
    ~ParticleSystemTest() override {
        // The sprite provider, layers and log echo are global, so they are put back for whichever
        // test runs next.
        ParticleSprites::Provide({});
        SortingLayers::Define({"Default"});
        Log::SetEcho(true);
    }

    // Still particles (no speed) so positions can be checked exactly.
    static ParticleEmitter Still(int burst, float life) {
        ParticleEmitter e;
        e.sprite = ParticleSprites::SoftDot();
        e.burst = burst;
        // The cap equals the burst, so a burst of 0 also gives a cap of 0; a caller that emits by
        // rate must raise it.
        e.maxParticles = burst;
        e.lifetime = {life, life};
        e.speed = {0, 0};
        e.size = {32, 32};
        e.sizeEnd = 1.0f;
        e.fadeIn = 0.0f;
        e.sortingLayerName = "Effects";
        return e;
    }

    // The position and emitters are set inside the factory, so both are in place before
    // Instantiate returns.
    ParticleSystem* Make(std::vector<ParticleEmitter> emitters, Vector3 at = {}) {
        ParticleSystem* ps = nullptr;
        Instantiate([&] {
            GameObject* go = GameObject::Create("fx");
            go->transform().localPosition = at;
            ps = go->AddComponent<ParticleSystem>();
            ps->emitters = std::move(emitters);
            return go;
        });
        return ps;
    }

    int Drawn(const std::string& name) const {
        int n = 0;
        // Matches by object name over the whole draw list, so particles of all systems on screen
        // are counted together.
        for (const DrawItem& it : renderer->drawList().items) n += it.objectName == name ? 1 : 0;
        return n;
    }

    App app;
    HeadlessRenderer* renderer = nullptr;
};

TEST_F(ParticleSystemTest, BurstDrawsThroughSpriteRenderersThenSwitchesItselfOff) {
    ParticleSystem* ps = Make({Still(10, 0.5f)}, {100, 50, 0});
    app.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(Drawn("particle"), 10);
    const DrawItem* item = renderer->drawList().Find("particle");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->layerName, "Effects");
    EXPECT_NEAR(item->position.x, 100.0f, 1e-3f);

    // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so the whole burst has died.
    app.StepFrames(40, kDt);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->gameObject().activeSelf());
    EXPECT_EQ(Drawn("particle"), 0);

    // Played again (as a pooled effect is), it reuses the children it made.
    const int children = ps->transform().childCount();
    ps->gameObject().SetActive(true);
    app.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(ps->transform().childCount(), children);
    EXPECT_EQ(Drawn("particle"), 10);
}

TEST_F(ParticleSystemTest, RateEmitsForItsDurationWithinTheCap) {
    ParticleEmitter e = Still(0, 5.0f);
    e.rate = 60.0f;
    e.emitDuration = 0.5f;
    e.maxParticles = 100;
    ParticleSystem* ps = Make({e});
    app.StepFrames(60, kDt);
    EXPECT_FALSE(ps->isEmitting());
    // 60 per second for 0.5 s gives 30, and with a 5 s life none has died after one second. The
    // tolerance of one allows for rounding at the frame edges.
    EXPECT_NEAR(ps->particleCount(), 30, 1);

    // The first system holds its own copy of the emitter, so this cap applies only to the second
    // one. Uncapped it would reach about 30 again.
    e.maxParticles = 12;
    ParticleSystem* capped = Make({e});
    app.StepFrames(40, kDt);
    EXPECT_EQ(capped->particleCount(), 12);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterAndKeepTheirBirthScale) {
    ParticleEmitter local = Still(1, 5.0f);
    ParticleEmitter world = Still(1, 5.0f);
    world.worldSpace = true;
    world.sortingOrder = 7;  // tells the two apart in the draw list
    ParticleSystem* ps = Make({local, world}, {0, 0, 0});
    ps->transform().localScale = {0.5f, 0.5f, 1.0f};
    // Played after the scale is set, so that the particles are born at half size.
    ps->Play();
    app.Step(kDt);

    ps->transform().localPosition = {300, 0, 0};
    ps->transform().localScale = {1.0f, 1.0f, 1.0f};
    app.Step(kDt);
    for (const DrawItem& it : renderer->drawList().items) {
        if (it.objectName != "particle") continue;
        auto* sr = it.object->GetComponent<SpriteRenderer>();
        // The drawn width combines the sprite's size with the scale of all parents, which is what
        // tells a kept birth scale from an inherited one: 32 * 0.5 = 16 against 32 * 1 = 32.
        const float width = sr->sprite->WorldWidth() * sr->transform().lossyScale().x;
        if (it.order == 7) {
            EXPECT_NEAR(it.position.x, 0.0f, 1e-3f);
            EXPECT_NEAR(width, 16.0f, 1e-3f);  // born at half scale
        } else {
            EXPECT_NEAR(it.position.x, 300.0f, 1e-3f);
            EXPECT_NEAR(width, 32.0f, 1e-3f);
        }
    }
    EXPECT_EQ(Drawn("particle"), 2);
}

TEST_F(ParticleSystemTest, PresetsUseTheirSpritesAndPlayOut) {
    const std::vector<std::vector<ParticleEmitter>> presets = {
        ParticlePresets::CardLanding(), ParticlePresets::FoundationBurst(0), ParticlePresets::FoundationBurst(3),
        ParticlePresets::CollideStar(), ParticlePresets::CollideSuit(2)};
    for (const auto& p : presets) {
        ParticleSystem* ps = Make(p);
        app.Step(kDt);
        EXPECT_GT(ps->particleCount(), 0);
        // With the step above this is just over 1.5 s, the time within which each of these presets
        // has to finish.
        app.StepFrames(90, kDt);
        EXPECT_FALSE(ps->IsAlive());
    }
    // A foundation burst throws the suit's own pips.
    EXPECT_EQ(ParticlePresets::FoundationBurst(2)[1].sprite, ParticleSprites::SuitPip(2));
    // An index outside the four suits falls back to the first pip; it does not wrap, as 7 % 4
    // would give 3.
    EXPECT_EQ(ParticleSprites::SuitPip(7), ParticleSprites::SuitPip(0));
}

}  // namespace
