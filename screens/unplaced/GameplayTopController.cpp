/*
 * Turns the play clock into a bar width and star losses. SetPlayTimeProgress is the per-tick
 * entry: it resizes the bar, then passes the time to SetStarActive, which lowers the static
 * numberOfStar and starts the flash. The count is shared by all instances and outlives them, so
 * SetDefaultStar has to run to begin again from three.
 */
#include "screens/unplaced/GameplayTopController.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "toolkit/MonoHelper.h"

namespace {

constexpr float kPulse = 0.15f;  // up to 1.2 and back, each way
constexpr float kDarken = 0.3f;

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

GameplayTopController::GameplayTopController()
    : disableColor(MonoHelper::HexToColor("050505")), ableColor(MonoHelper::HexToColor("FFE400")) {}

void GameplayTopController::SetPlayTimeProgress(float currentTime, float maxTime) {
    if (currentTime > kBarEnd) return;
    if (playTimeProgress) {
        // Measured before the first resize; a later reading would return the already shortened
        // bar. With maxTime 270 and a width of 300, a clock of 90 leaves 200.
        if (maxWidth <= 0.0f) maxWidth = playTimeProgress->rect().width;
        // Kept within the bar: a clock past maxTime (or no maxTime) must not turn the width negative.
        const float share = maxTime > 0.0f ? std::clamp((maxTime - currentTime) / maxTime, 0.0f, 1.0f) : 0.0f;
        playTimeProgress->SetSizeWithCurrentAnchors(true, share * maxWidth);
    }
    SetStarActive(currentTime);
}

void GameplayTopController::SetStarActive(float currentTime) {
    if (currentTime >= kSecondStarLost && currentTime < kThirdStarLost) {
        // The count doubles as a latch: later ticks in the same time window find it already
        // lowered and start no second flash. The second loss needs the first to have been counted.
        if (numberOfStar != 3) return;
        numberOfStar = 2;
        if (starsVertical[0] && stars[0]) AnimationStar(*starsVertical[0], *stars[0]);
    } else if (currentTime >= kThirdStarLost && currentTime <= kBarEnd) {
        if (numberOfStar != 2) return;
        numberOfStar = 1;
        if (starsVertical[1] && stars[1]) AnimationStar(*starsVertical[1], *stars[1]);
    }
}

// `vertical` only serves as the flash's parent; the flash is placed over `star`, which stays
// disabled until `restore` brings it back in its lost look. Each way out, with or without a flash,
// goes through `restore`.
void GameplayTopController::AnimationStar(engine::ui::Image& vertical, engine::ui::Image& star) {
    star.SetEnabled(false);
    engine::Ref<engine::ui::Image> shown(&star);
    engine::Ref<GameplayTopController> self(this);
    auto restore = [self, shown] {
        if (!self || !shown) return;
        shown->SetEnabled(true);
        shown->color = self->disableColor;
        shown->sprite = self->starImage[1];
    };
    if (!starPrefab) {
        restore();
        return;
    }
    engine::GameObject* flash = engine::Instantiate(*starPrefab, &vertical.transform());
    flash->SetActive(true);
    flash->transform().SetPosition(star.transform().position());
    flash->transform().localScale = {1, 1, 1};
    engine::Transform* t = &flash->transform();
    // Growing and shrinking take 0.15 s each, matching the 0.3 s darkening whose end destroys the
    // clone. The Ref covers a clone that goes earlier.
    engine::tween::Scale(*t, 1.2f, kPulse).OnComplete([t = engine::Ref<engine::Transform>(t)] {
        if (t) engine::tween::Scale(*t.Get(), 1.0f, kPulse);
    });
    engine::ui::Image* picture = flash->GetComponentInChildren<engine::ui::Image>(true);
    if (!picture) {
        engine::Destroy(flash);
        restore();
        return;
    }
    engine::Ref<engine::ui::Image> p(picture);
    const engine::Color from = picture->color, black{0, 0, 0, 1};
    // The tween runs on a plain 0 to 1 value, shared by getter and setter, and the colour is
    // blended from it.
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<engine::GameObject> clone(flash);
    engine::tween::To(
        picture, [progress] { return *progress; },
        [p, progress, from, black](float v) {
            *progress = v;
            if (p) p->color = Lerp(from, black, v);
        },
        1.0f, kDarken)
        .OnComplete([clone, restore] {
            if (clone) engine::Destroy(clone.Get());
            restore();
        });
}

void GameplayTopController::SetDefaultStar() {
    numberOfStar = 3;
    for (size_t i = 0; i < 2; ++i) {
        if (stars[i]) {
            stars[i]->sprite = starImage[0];
            stars[i]->color = {1, 1, 1, 1};
        }
        if (starsVertical[i]) starsVertical[i]->color = ableColor;
    }
}

void GameplayTopController::Show(float) { gameObject().SetActive(true); }
void GameplayTopController::Hide(float) { gameObject().SetActive(false); }
