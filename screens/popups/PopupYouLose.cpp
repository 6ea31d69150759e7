/*
 * Ends a lost game: Active plays the sound, shows the popup and pushes the points, and each button
 * hides the popup before it acts on the gameplay screen through the navigation.
 */
#include "screens/popups/PopupYouLose.h"

#include "screens/popups/PopupAnimation.h"
#include "screens/common/ScorePush.h"
#include "services/server/LeaderboardId.h"
#include "services/server/UserData.h"
#include "table/effects/Sounds.h"
#include "toolkit/base/Locator.h"

namespace {
using Solitaire::Scripts::User_Profile::LeaderboardId;

} // namespace

void PopupYouLose::Awake() { CoreGame::Locator<PopupYouLose>::Set(this); }

void PopupYouLose::Active() {
    PopupYouLose* self = CoreGame::Locator<PopupYouLose>::Instance();
    // Sound and points do not depend on the popup; they happen even when none is registered.
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->Lose);
    if (self && self->popup) self->popup->show(false, &PopupYouLose::Deactive);
    PushOnePoint(LeaderboardId::none);
    PushOnePoint(LeaderboardId::solitaire_most_play);
}

void PopupYouLose::Deactive() {
    if (PopupYouLose* self = CoreGame::Locator<PopupYouLose>::Instance()) self->OnRetry();
}

void PopupYouLose::OnRetry() {
    if (!popup) return;
    // The callback holds its own copy of the pointer, so it does not reach into this popup when
    // the hide ends.
    std::shared_ptr<ScreenNavigation> screens = navigation;
    popup->hide(false, [screens] { ScreenNavigation::Of(screens).Gameplay().NewGameplayButton(); });
}

void PopupYouLose::OnUndo() {
    if (!popup) return;
    std::shared_ptr<ScreenNavigation> screens = navigation;
    popup->hide(false, [screens] { ScreenNavigation::Of(screens).Gameplay().Undo(); });
}
