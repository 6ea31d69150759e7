#pragma once
// The play-time bar: it empties as the clock runs and loses a star at 90 s and at 180 s, each
// lost star flashing dark before it greys out.
// Nothing in the game uses it yet.

#include <array>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class GameplayTopController : public engine::Cloneable<GameplayTopController> {
public:
    static constexpr float kSecondStarLost = 90.0f;
    static constexpr float kThirdStarLost = 180.0f;
    static constexpr float kBarEnd = 270.0f;  // past this the bar stands still

    // Stars still held this game; the result panel reads it.
    static inline int numberOfStar = 3;

    // Scene data.
    std::array<engine::Ref<engine::ui::Image>, 2> stars;          // the stars that can be lost
    std::array<engine::Ref<engine::ui::Image>, 2> starsVertical;  // their marks along the bar
    engine::Ref<engine::ui::RectTransform> playTimeProgress;
    std::array<std::shared_ptr<const engine::Sprite>, 2> starImage;  // 0 full, 1 lost
    engine::Ref<engine::GameObject> starPrefab;                      // the flash of a lost star
    float maxWidth = 0.0f;                                           // 0: the bar's width on first use
    engine::Color disableColor;
    engine::Color ableColor;

    GameplayTopController();

    void SetPlayTimeProgress(float currentTime, float maxTime);
    void SetStarActive(float currentTime);
    void AnimationStar(engine::ui::Image& vertical, engine::ui::Image& star);
    void SetDefaultStar();
    void Show(float speed);
    void Hide(float speed);
};
