/*
 * Shows one date in a calendar cell and starts that day's game on a click. The calendar calls Show
 * on its cells first, then InitDay or Hide, and DayInvisible on top for later months. The canvas
 * group holds the cell's state: its alpha says whether the cell is seen, its two flags whether it
 * takes clicks, and IsShown and IsPlayable read the answer back from there.
 */
#include "screens/daily/DayManager.h"

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/daily/DailyManager.h"

namespace {
constexpr float kUnplayableAlpha = 0.35f;

void SetGroup(engine::ui::CanvasGroup* g, float alpha, bool on) {
    if (!g) return;
    g->alpha = alpha;
    g->interactable = on;
    g->blocksRaycasts = on;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Year and month as one number, to compare months across years.
int MonthIndex(int year, int month) { return year * 12 + month; }
}  // namespace

void DayManager::InitDay(int _day, int _month, int _year) {
    day = _day;
    month = _month;
    year = _year;
    if (textDay) textDay->text = std::to_string(_day);

    const bool won = DailyManager::IsDayWon(_year, _month, _day);
    SetActive(objectCup, won);
    if (mainCanvas) mainCanvas->interactable = !won;
    if (textDay) textDay->gameObject().SetActive(!won);
    // The calendar resets this count before each layout; binding a won cell again without that
    // reset would count its day twice.
    if (won)
        if (DailyManager* calendar = DailyManager::Instance()) ++calendar->startInMonth;

    gameObject().name = std::to_string(_day);

    const engine::DateTime today = engine::Clock::LocalNow();
    const bool isToday = _year == today.year && _month == today.month && _day == today.day;
    SetActive(objectToday, isToday);
    // Dims the days still to come in the present month: on the 10th, the 11th and later. It has to
    // come after the interactable flag is set above, because DayInvisible turns that flag off
    // again.
    if (MonthIndex(_year, _month) == MonthIndex(today.year, today.month) && _day > today.day) DayInvisible();

    if (button) {
        // A cell is bound again at each layout. The former listener is removed first, or one click
        // would start the game once for every binding so far.
        button->onClick.RemoveListener(clickListener_);
        clickListener_ = button->onClick.AddListener([this] { PlayGame(); });
    }
}

void DayManager::Show() { SetGroup(mainCanvas.Get(), 1, true); }

void DayManager::Hide() { SetGroup(mainCanvas.Get(), 0, false); }

void DayManager::DayInvisible() {
    if (!mainCanvas) return;
    mainCanvas->alpha = kUnplayableAlpha;
    mainCanvas->interactable = false;
    mainCanvas->blocksRaycasts = false;
}

void DayManager::DayVisible() {
    if (!mainCanvas) return;
    mainCanvas->alpha = 1;
    mainCanvas->interactable = true;
    mainCanvas->blocksRaycasts = true;
}

void DayManager::GetDayOfWeek() {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // An impossible date, such as 30 February or a cell not yet bound (all zeros), leaves the
    // weekday as it was.
    if (!date.ok()) return;
    dayOfWeek = static_cast<DayOfWeeks>(weekday{sys_days{date}}.c_encoding());
}

void DayManager::PlayGame() {
    engine::Log::Info(" jorv.keld PlayGame ");
    // The day's flag goes up only once its game has started (not when the player says no).
    const std::string key = DailyManager::DayKey(year, month, day);
    DailyManager* calendar = DailyManager::Instance();
    const std::shared_ptr<ScreenNavigation> navigation = calendar ? calendar->navigation : nullptr;
    // The callback holds copies of the key and the navigation, not the cell, which may show
    // another month by the time the game has started. The day that was clicked is the one flagged.
    ScreenNavigation::Of(navigation).Home().PlayClassic([navigation, key] {
        ScreenNavigation::Of(navigation).Home().SetDailyChallenge(true, key);
    });
}

bool DayManager::IsPlayable() const {
    if (!IsShown() || !button || !button->interactable) return false;
    // Without a canvas group the button alone decides. A won day fails here because InitDay made
    // its group not interactable.
    return !mainCanvas || (mainCanvas->interactable && mainCanvas->blocksRaycasts);
}

// A dimmed day still counts as shown, since its alpha of 0.35 is above zero.
bool DayManager::IsShown() const { return !mainCanvas || mainCanvas->alpha > 0; }

bool DayManager::HasCup() const { return objectCup && objectCup->activeSelf(); }
