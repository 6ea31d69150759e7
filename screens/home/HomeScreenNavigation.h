#pragma once
// The home screen's side of the screens' navigation: what the profile, level selection, the daily
// calendar, the popups and the gameplay screen ask of the home screen. A home screen that is gone
// reads as none.

#include "engine/core/Ref.h"
#include "screens/common/ScreenNavigation.h"

class HomeScene;

class HomeScreenNavigation final : public HomeNavigation {
public:
    explicit HomeScreenNavigation(HomeScene* home);

    void SetGroupControlButtonStatus(bool active) override;
    void SetStageText() override;
    void PlayClassic(std::function<void()> started) override;
    void SetDailyChallenge(bool on, const std::string& dayKey) override;
    bool DailyChallenge(std::string* dayKey) const override;
    engine::ui::Canvas* HomeCanvas() const override;

private:
    engine::Ref<HomeScene> home_;
};
