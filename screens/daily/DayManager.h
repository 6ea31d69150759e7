#pragma once
// One day cell of the daily-challenge calendar: its weekday column, the date it shows, and the cup
// of a won day. A click starts that day's challenge.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

// The calendar's weekday numbering, Sunday first.
enum class DayOfWeeks { sun = 0, mon = 1, tue = 2, wed = 3, thu = 4, fri = 5, sat = 6 };

class DayManager : public engine::Cloneable<DayManager> {
public:
    // Scene data.
    engine::Ref<engine::ui::CanvasGroup> mainCanvas;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> textDay;
    engine::Ref<engine::GameObject> objectCup;
    engine::Ref<engine::GameObject> objectToday;  // the ring around today
    DayOfWeeks dayOfWeek = DayOfWeeks::sun;

    int day = 0, month = 0, year = 0;

    // Binds the cell to a date: the cup and no number for a won day, unplayable after today.
    void InitDay(int _day, int _month, int _year);
    void Show();
    void Hide();
    // Visible but not clickable (a day still to come); dimmed so it reads as such.
    void DayInvisible();
    void DayVisible();
    void GetDayOfWeek();
    void PlayGame();

    // Whether a click on the cell starts a game.
    bool IsPlayable() const;
    bool IsShown() const;
    bool HasCup() const;

private:
    int clickListener_ = 0;
};
