/*
 * Counts results in the preferences and, on each fifth, puts the rating prompt in front of the
 * caller's next step. CheckAndShowRating parks that step in _nextAction and calls Active. Both
 * buttons end in Deactive, which hands the step to the popup to run once it has hidden.
 */
#include "screens/popups/PopupRating.h"

#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/common/ScreenSound.h"
#include "toolkit/base/FuncGORoutines.h"

void PopupRating::Awake() {
    _instance = this;
    if (link_game_store.empty()) link_game_store = engine::Settings::Current().GetString(kStoreLinkSetting);
}

bool PopupRating::CheckAndShowRating(Action nextAction) {
    engine::Prefs& prefs = engine::Prefs::Current();
    // The count never stays at 5 or more; any other stored number (a damaged file) starts again.
    int count = prefs.GetIntInRange(kRatingCountKey, 0, 0, 4) + 1;
    // A stored 3 becomes 4 and returns false; a stored 4 becomes 5, goes back to 0 and leads to
    // the prompt.
    prefs.SetInt(kRatingCountKey, count);
    if (count % 5 != 0) return false;
    prefs.SetInt(kRatingCountKey, 0);
    PopupRating* self = _instance.Get();
    if (!self || !self->popup) {
        // Without a prompt in the scene the result still has to show.
        if (nextAction) nextAction();
        return true;
    }
    self->_nextAction = std::move(nextAction);
    Active();
    return true;
}

void PopupRating::Active() {
    PopupRating* self = _instance.Get();
    if (!self || !self->popup) return;
    // The same prompt is shown again later, and the last Yes left the flag set.
    self->_ignoreTouch = false;
    self->popup->show(false, &PopupRating::Deactive);
}

void PopupRating::Deactive() {
    PopupRating* self = _instance.Get();
    if (!self || !self->popup) return;
    self->popup->onHideComplete = self->_nextAction;
    self->popup->hide(false);
}

void PopupRating::OnYes() {
    if (_ignoreTouch) return;
    // The prompt stays up for kCloseAfterYes seconds, and further presses of either button are
    // ignored meanwhile.
    _ignoreTouch = true;
    PlayScreenSound(&Sounds::Btn_Clicked);
    if (link_game_store.empty()) engine::Log::Warning("rating: no store page address in the settings");
    else engine::os::OpenURL(link_game_store);
    StartCoroutine(FuncGO::delayCoroutine([] { Deactive(); }, kCloseAfterYes));
}

void PopupRating::OnNo() {
    if (_ignoreTouch) return;
    PlayScreenSound(&Sounds::Btn_Clicked);
    Deactive();
}
