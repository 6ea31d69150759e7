/*
 * Passes requests from other screens on to the home screen, testing the reference each time; with
 * no home screen, commands do nothing and queries return false or null.
 */
#include "screens/home/HomeScreenNavigation.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "screens/home/HomeScene.h"

HomeScreenNavigation::HomeScreenNavigation(HomeScene* home) : home_(home) {}

void HomeScreenNavigation::SetGroupControlButtonStatus(bool active) {
    if (home_) home_->SetGroupControlButtonStatus(active);
}

void HomeScreenNavigation::SetStageText() {
    if (home_) home_->SetStageText();
}

// Without a home screen, started is dropped and never runs.
void HomeScreenNavigation::PlayClassic(std::function<void()> started) {
    if (home_) home_->PlayClassic(std::move(started));
}

// Flag and key are written together, so a reader never pairs one day's flag with another's key.
void HomeScreenNavigation::SetDailyChallenge(bool on, const std::string& dayKey) {
    if (!home_) return;
    home_->isDailyChallenge = on;
    home_->stringSave = dayKey;
}

// The key is optional and is filled in even when the answer is false; with no home screen it is
// left untouched.
bool HomeScreenNavigation::DailyChallenge(std::string* dayKey) const {
    if (!home_) return false;
    if (dayKey) *dayKey = home_->stringSave;
    return home_->isDailyChallenge;
}

engine::ui::Canvas* HomeScreenNavigation::HomeCanvas() const { return home_ ? home_->HomeCanvas.Get() : nullptr; }
