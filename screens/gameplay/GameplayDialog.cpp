/*
 * Builds the video offer and the server notice. Both buttons of the offer go through CloseThen,
 * which hands the next step to the popup's Hide, so the ad is requested through the closing of the
 * dialog and not beside it. The notice uses no dialog: it is a toast over the services' canvas,
 * with a log line when it can't be shown.
 */
#include "screens/gameplay/GameplayDialog.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "screens/popups/Toast.h"
#include "services/root/MainModule.h"
#include "services/ui/CorePopup.h"
#include "services/ui/MainModuleWrapper.h"
#include "services/ui/SafeArea.h"
#include "toolkit/base/Locator.h"

namespace gameplay_dialog {

namespace {
using CoreGame::Loading::ConfirmPopup;
using CoreGame::Loading::CorePopup;
using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::MainModuleWrapper;

// With no popup registered there is nothing to hide, so `next` runs at once and the video is still
// offered. Cancel passes an empty `next`, which must not be called.
void CloseThen(std::function<void()> next) {
    if (CorePopup* dialog = CoreGame::Locator<CorePopup>::Instance()) dialog->Hide(std::move(next));
    else if (next) next();
}
} // namespace

void OfferVideo(MainModuleWrapper* dialog, MainModule* root, const std::string& text, std::function<void()> onReward) {
    if (!dialog) {
        engine::Log::Warning("no dialog to offer a video");
        return;
    }
    // The button is pressed after this function has returned, so the root is held as a Ref and
    // tested again then. If it is gone or has no ad service, the dialog closes with no ad and no
    // reward.
    engine::Ref<MainModule> rootRef(root);
    std::vector<ConfirmPopup> buttons;
    buttons.push_back({"Watch Video", [rootRef, onReward = std::move(onReward)] {
                           CloseThen([rootRef, onReward] {
                               if (CoreGame::IAdmobService* ads = rootRef ? rootRef->AdmobService() : nullptr)
                                   ads->ShowRewardedAd(onReward);
                           });
                       }});
    buttons.push_back({"Cancel", [] { CloseThen(nullptr); }});
    dialog->ShowDialog("Alert", text, buttons);
}

void TellServerUnreachable() {
    // Over every screen: the safe area of the services' own canvas holds the dialogs too.
    engine::GameObject* over = CoreGame::Loading::PanelSafeAreaOrCanvas();
    // `over` is tested first because its transform is taken for the toast.
    if (!over || !Toast::Show(kServerUnreachableText, kNoticeSeconds, &over->transform()))
        engine::Log::Warning(kServerUnreachableText);
}

} // namespace gameplay_dialog
