/*
 * Settles a won classic or daily game and keeps the three best times in the preferences. Active
 * completes a daily challenge if there is one, picks the score board from the answer and leaves
 * the opening to OpenWinPopup. The popup's show event then runs SetData, which records the time,
 * paints the place reached and refreshes the labels from the store. Retry and the back key both
 * leave through HideForNextGame.
 */
#include "screens/popups/PopupYouWinClassic.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "screens/daily/DailyManager.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/WinPopups.h"
#include "services/server/UserData.h"
#include "toolkit/FuncStr.h"
#include "toolkit/base/Locator.h"

namespace {

using Solitaire::Scripts::User_Profile::LeaderboardId;

// -1 or below marks an empty place; so does a value that is not a number (a damaged file).
bool Empty(float t) { return !(t > -1.0f); }

// Every text label of the row the best-time label stands in.
void PaintRow(engine::ui::Text* label, engine::Color color) {
    if (!label) return;
    // A label without a parent has no row, so it alone takes the color.
    engine::Transform* row = label->transform().parent();
    if (!row) {
        label->color = color;
        return;
    }
    for (auto* text : row->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) text->color = color;
}

} // namespace

void PopupYouWinClassic::Awake() { CoreGame::Locator<PopupYouWinClassic>::Set(this); }

// Inserts t and moves slower times down, the third dropping out. With 50, 60 and 70 stored, 55
// gives 50, 55, 60 and returns 2. A tie ranks below the time it equals, so another 70 returns 0.
int PopupYouWinClassic::RecordTime(float t) {
    engine::Prefs& prefs = engine::Prefs::Current();
    float a1 = prefs.GetFloat(kTopKeys[0], -1.0f);
    float a2 = prefs.GetFloat(kTopKeys[1], -1.0f);
    float a3 = prefs.GetFloat(kTopKeys[2], -1.0f);
    auto set = [&](int place, float v) { prefs.SetFloat(kTopKeys[place - 1], v); };
    if (Empty(a1)) {
        set(1, t);
        return 1;
    }
    if (t < a1) {
        set(1, t);
        set(2, a1);
        set(3, a2);
        return 1;
    }
    if (Empty(a2)) {
        set(2, t);
        return 2;
    }
    if (t < a2) {
        set(2, t);
        set(3, a2);
        return 2;
    }
    if (Empty(a3) || t < a3) {
        set(3, t);
        return 3;
    }
    return 0;
}

std::string PopupYouWinClassic::CongratulationText(int place) {
    if (place < 1 || place > 3) return "CONGRATULATIONS!";
    return "CONGRATULATIONS!\nYOU'VE REACHED TOP " + std::to_string(place);
}

void PopupYouWinClassic::Active() {
    PopupYouWinClassic* self = CoreGame::Locator<PopupYouWinClassic>::Instance();
    // A won daily challenge marks its day (saved at once) and counts on the day board.
    HomeNavigation& home = ScreenNavigation::Of(self ? self->navigation : nullptr).Home();
    const LeaderboardId best = DailyManager::CompleteDailyChallenge(home) ? LeaderboardId::solitaire_best_score_day
                                                                          : LeaderboardId::solitaire_best_score_classic;
    OpenWinPopup(best, [] {
        // Looked up again when it runs, since the rating prompt can delay this call well past
        // Active.
        PopupYouWinClassic* popup = CoreGame::Locator<PopupYouWinClassic>::Instance();
        if (popup && popup->popup) popup->popup->show(false, &PopupYouWinClassic::Deactive);
    });
}

// Each call enters the time into the list again, so it must run once per win.
void PopupYouWinClassic::SetData() {
    const float t = ShowMovesAndTime(ScreenNavigation::Of(navigation).Gameplay(), txt_moves.Get(), txt_time.Get());

    int place = RecordTime(t);
    engine::ui::Text* rows[3] = {txt_top_1.Get(), txt_top_2.Get(), txt_top_3.Get()};
    // The popup is reused: without the reset to white, the row highlighted by an earlier win would
    // stay colored.
    for (auto* row : rows) PaintRow(row, engine::Color{1, 1, 1, 1});
    if (place > 0) PaintRow(rows[place - 1], color_congratulations);
    if (txt_congratulations) txt_congratulations->text = CongratulationText(place);
    // Reads the times back from the store, so it has to follow RecordTime to include the new one.
    SetTopText();
}

void PopupYouWinClassic::SetTopText() {
    engine::ui::Text* labels[3] = {txt_top_1.Get(), txt_top_2.Get(), txt_top_3.Get()};
    for (int i = 0; i < 3; ++i) {
        if (!labels[i]) continue;
        float t = engine::Prefs::Current().GetFloat(kTopKeys[i], -1.0f);
        labels[i]->text = t > -1.0f ? FuncStr::secondToString(t) : std::string();
    }
}

void PopupYouWinClassic::OnRetry() {
    HideForNextGame(popup.Get(), navigation);
}

void PopupYouWinClassic::Deactive() {
    if (PopupYouWinClassic* self = CoreGame::Locator<PopupYouWinClassic>::Instance()) self->OnRetry();
}
