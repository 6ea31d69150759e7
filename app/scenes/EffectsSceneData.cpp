/*
 * Assembles the effect manager in code: a tree of inactive template objects and the references
 * through which the manager reaches them. The templates hang under one "templates" object, while
 * "sfx_root" is a separate, empty sibling, so the originals stay apart from what is put under that
 * root. Two helpers make the plain particle effects and the star flight; the cascade card is put
 * together in place.
 */
#include "app/scenes/EffectsSceneData.h"

#include <string>
#include <utility>

#include "engine/core/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "table/effects/FxStar.h"
#include "table/effects/ParticlePresets.h"
#include "table/effects/ParticleSprites.h"
#include "table/effects/ParticleSystem.h"
#include "table/effects/SfxSolitaireManager.h"

namespace {

// Creates one object under `owner` carrying a particle system that plays `emitters`, and hands it
// back inactive. The emitter list is moved into the component, so each template owns its own
// settings and changing one leaves the others alone.
engine::Ref<engine::GameObject> EffectTemplate(engine::GameObject& owner, std::string name,
                                               std::vector<ParticleEmitter> emitters) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), &owner.transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emitters = std::move(emitters);
    go->SetActive(false);  // a template: only its pooled clones play
    return go;
}

// The star flight: a gold star with a soft halo, sparkling into being and trailing glitter.
engine::Ref<engine::GameObject> StarTemplate(engine::GameObject& owner) {
    engine::GameObject* go = engine::GameObject::Create("fx star", &owner.transform());
    auto* fx = go->AddComponent<FxStar>();

    // The sparkle is a sibling of the star, not its child: a scale or turn given to the star
    // object does not reach the glitter, while the halo, which is a child, follows it.
    engine::GameObject* sparkle = engine::GameObject::Create("particle", &go->transform());
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    ps->emitters = ParticlePresets::StarFlight();
    ps->playOnEnable = false;  // the flight plays it
    ps->stopAction = ParticleSystem::StopAction::None;
    sparkle->SetActive(false);
    fx->particle = ps;

    engine::GameObject* star = engine::GameObject::Create("star", &go->transform());
    auto* halo = engine::GameObject::Create("halo", &star->transform())->AddComponent<engine::SpriteRenderer>();
    halo->sprite = ParticleSprites::SoftDot();
    halo->color = ParticleSprites::Gold().WithAlpha(0.7f);
    halo->sortingLayerName = ParticlePresets::kLayer;
    // Halo and star share a sorting layer, so the order decides: 310 puts the halo just behind the
    // star's 311. Keep the halo's number the lower one, or the glow covers the star.
    halo->sortingOrder = 310;
    halo->transform().localScale = {2.2f, 2.2f, 1.0f};
    auto* picture = star->AddComponent<engine::SpriteRenderer>();
    picture->sprite = ParticleSprites::Star();
    picture->color = ParticleSprites::Gold();
    picture->sortingLayerName = ParticlePresets::kLayer;
    picture->sortingOrder = 311;
    fx->star = star;

    // Out to one side and back while it speeds up into the target, swelling on the way out.
    fx->MaxRadius = 140.0f;
    fx->MoveDuration = 0.65f;
    fx->MoveCurve = {{0.0f, 0.0f, 0.0f, 0.2f}, {1.0f, 1.0f, 2.0f, 0.0f}};
    // The sideways curve has to start and end at 0, or the star would leave its start or reach its
    // target off the line. It peaks at 1 when 35 % of the flight is over.
    fx->SplashCurve = {{0.0f, 0.0f, 0.0f, 4.0f}, {0.35f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -0.5f, 0.0f}};
    fx->ScaleRange = {0.8f, 1.7f};
    // The size curve starts at 0.3, is full at 30 % of the flight and falls to 0.35 at the end, so
    // the star is largest close to where the sideways swing is widest.
    fx->ScaleCurve = {{0.0f, 0.3f, 0.0f, 4.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.35f, -1.0f, 0.0f}};
    go->SetActive(false);
    return go;
}

}  // namespace

SfxSolitaireManager* EffectsSceneData::BuildSfxSolitaireManager() {
    SfxSolitaireManager* m = nullptr;
    // The lambda fills `m` through a reference to the local above, and the function returns that
    // local afterwards, so the lambda has to run before Instantiate returns.
    engine::Instantiate([&m]() {
        engine::GameObject* root = engine::GameObject::Create("SfxSolitaireManager");
        m = root->AddComponent<SfxSolitaireManager>();
        engine::GameObject* fxRoot = engine::GameObject::Create("sfx_root", &root->transform());
        m->sfx_root = &fxRoot->transform();

        engine::GameObject* templates = engine::GameObject::Create("templates", &root->transform());
        m->pre_sfx_card_move = EffectTemplate(*templates, "sfx card move", ParticlePresets::CardLanding());
        // The suit numbers follow the order of the particle pips: 0 heart, 1 club, 2 diamond, 3
        // spade. The fields are listed in another order, which is why the arguments read 3, 1, 2,
        // 0; the collide effects below use the same numbers.
        m->pre_sfx_correct_spade = EffectTemplate(*templates, "sfx correct spade", ParticlePresets::FoundationBurst(3));
        m->pre_sfx_correct_club = EffectTemplate(*templates, "sfx correct club", ParticlePresets::FoundationBurst(1));
        m->pre_sfx_correct_diamond = EffectTemplate(*templates, "sfx correct diamond", ParticlePresets::FoundationBurst(2));
        m->pre_sfx_correct_heart = EffectTemplate(*templates, "sfx correct heart", ParticlePresets::FoundationBurst(0));
        m->pre_sfx_collide_star = EffectTemplate(*templates, "sfx collide star", ParticlePresets::CollideStar());
        m->pre_sfx_collide_spade = EffectTemplate(*templates, "sfx collide spade", ParticlePresets::CollideSuit(3));
        m->pre_sfx_collide_club = EffectTemplate(*templates, "sfx collide club", ParticlePresets::CollideSuit(1));
        m->pre_sfx_collide_diamond = EffectTemplate(*templates, "sfx collide diamond", ParticlePresets::CollideSuit(2));
        m->pre_sfx_collide_heart = EffectTemplate(*templates, "sfx collide heart", ParticlePresets::CollideSuit(0));

        // The cascade card: its sprite is set per card; a sparkle trail follows it in flight.
        engine::GameObject* card = engine::GameObject::Create("cascade card", &templates->transform());
        auto* sr = card->AddComponent<engine::SpriteRenderer>();
        sr->sortingLayerName = ParticlePresets::kLayer;
        engine::GameObject* trail = engine::GameObject::Create("trail", &card->transform());
        auto* ps = trail->AddComponent<ParticleSystem>();
        ps->emitters = ParticlePresets::CascadeTrail();
        // Unlike the burst templates, which keep the default stop action, the trail takes none: it
        // is part of the card object and has no life of its own.
        ps->stopAction = ParticleSystem::StopAction::None;
        // Switching off the card also keeps the trail under it from running, so the trail needs no
        // SetActive of its own.
        card->SetActive(false);
        m->preCard = card;
        m->preFxStar = StarTemplate(*templates);
        return root;
    });
    return m;
}
