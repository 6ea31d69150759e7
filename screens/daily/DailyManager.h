#pragma once
// The daily-challenge calendar on the home screen: one month of day cells, the won days with their
// cup, and the count of won days. A playable day starts a classic game flagged as that day's
// challenge; a win of it marks the day.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/common/ScreenNavigation.h"
#include "toolkit/base/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class DayManager;

enum class MonthInGame {
    January = 1, February, March, April, May, June, July, August, September, October, November, December
};
// "January" for 1 .. "December" for 12; empty for any other number.
std::string MonthName(int month);

class DailyManager : public engine::Cloneable<DailyManager, Singleton<DailyManager>> {
public:
    // Scene data.
    engine::Ref<engine::ui::CanvasGroup> mainCanvas;
    engine::Ref<engine::ui::Button> buttonLeft, buttonRight;
    engine::Ref<engine::ui::Text> txtMonth;
    engine::Ref<engine::ui::Image> imgMonth;
    std::vector<std::shared_ptr<const engine::Sprite>> listimagemonth;  // 12, in month order
    engine::Ref<engine::ui::Text> txtStarInMonth;
    engine::Ref<engine::GameObject> panelDay;
    std::vector<engine::Ref<DayManager>> listdays;  // grid order
    std::shared_ptr<const engine::Sprite> spritewin, spritenone;

    int currentYear = 0, currentMonth = 0;
    int startInMonth = 0;  // won days of the month shown
    // The home screen, handed in by the scene builder: a day's click starts its game there.
    std::shared_ptr<ScreenNavigation> navigation;

    void Awake() override;
    void Start() override;

    void ShowDailyChallenge();
    void HideDailyChallenge() {}
    void UpdateStarInGame() {}
    void UpdateStarInMonth();
    void AddDayComponent();
    void Test();

    // Lays out month `m` of currentYear; the banner names the month and the year.
    void GetDayInMonth(int m);
    // One month on or back, across the turn of the year.
    void NextMonth();
    void PreviousMonth();

    // The day's preference key: the year in decimal, then month and day in two digits each
    // ("20250111"), so that no two days share one.
    static std::string DayKey(int year, int month, int day);
    // The key earlier versions wrote: no leading zeros, so 11 January and 1 November of a year
    // both gave "2025111". Still read; never written.
    static std::string OldDayKey(int year, int month, int day);
    static bool IsDayWon(int year, int month, int day);
    // The end of a won classic game: when it was the daily challenge (the home screen's flag),
    // clears the flag and marks its day, saved at once. True when it was.
    static bool CompleteDailyChallenge(HomeNavigation& home);
    // Any other way out of a daily game (quit, a new deal): the flag goes with it.
    static void LeaveDailyChallenge(HomeNavigation& home);

private:
    void CheckFirstDayInMonth(int m);
};
