#pragma once
// The rating prompt: every fifth result popup (classic and stage counted together) shows it
// first; the result popup follows once the prompt has closed. "Yes" opens the game's store page.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupAnimation;

class PopupRating : public engine::Cloneable<PopupRating> {
public:
    using Action = std::function<void()>;
    static constexpr const char* kRatingCountKey = "key_rating_count";
    // The settings key of the store page address.
    static constexpr const char* kStoreLinkSetting = "game_store_link";
    static constexpr float kCloseAfterYes = 2.0f; // seconds of game time

    static inline engine::Ref<PopupRating> _instance;

    engine::Ref<PopupAnimation> popup;
    Action _nextAction;
    bool _ignoreTouch = false;
    std::string link_game_store; // read from the settings when the prompt wakes
    int rating_count = 5;        // unused: the counter lives in the preference
    std::string key_rating_count = kRatingCountKey;

    void Awake() override;

    // Counts one result; on every fifth it resets the count, keeps `nextAction` for when the
    // prompt closes, shows the prompt and returns true.
    static bool CheckAndShowRating(Action nextAction);
    static void Active();
    static void Deactive();
    void OnYes();
    void OnNo();
};
