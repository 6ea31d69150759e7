/*
 * Registers a factory under the star's resource name. The factory makes a prefab whose build
 * function creates a game object below a given parent, with the star component and a sprite
 * renderer on it.
 */
#include "app/unplaced/StarAnimationData.h"

#include <memory>

#include "app/art/CardArt.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "table/effects/ParticlePresets.h"
#include "table/unplaced/SolitaireCardStarAnimation.h"

void RegisterStarAnimation() {
    engine::Resources<StarAnimationPrefab>::Register(SolitaireCardStarAnimation::kResource, [] {
        auto prefab = std::make_shared<StarAnimationPrefab>();
        prefab->build = [](engine::Transform* parent) {
            // A function-local static is set up when build first runs, not at registration, and
            // every later star shares that one sprite.
            static const auto picture = engine::Sprite::FromImage(art::Star(), "Star Animation");
            engine::GameObject* go = engine::GameObject::Create(SolitaireCardStarAnimation::kResource, parent);
            auto* star = go->AddComponent<SolitaireCardStarAnimation>();
            star->moveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
            star->StartScale = 1.2f;
            star->FinishScale = 0.5f;
            auto* r = go->AddComponent<engine::SpriteRenderer>();
            r->sprite = picture;
            r->sortingLayerName = ParticlePresets::kLayer;
            r->sortingOrder = 320;
            return go;
        };
        // The prefab is filled in through a mutable pointer and handed out as const, so its build
        // function cannot be replaced through the result.
        return std::shared_ptr<const StarAnimationPrefab>(std::move(prefab));
    });
}
