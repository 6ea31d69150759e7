/*
 * Wires one tab to the leaderboard screen. Init stores the id and binds the click, which loads the
 * board, resets the tabs and highlights this one. The screen is looked up once, in Init, so it
 * must be in the Locator by then; otherwise clicks still highlight the tab but load nothing.
 */
#include "services/ui/LeaderboardButton.h"

#include "engine/core/GameObject.h"
#include "services/ui/CoreLeaderboard.h"
#include "toolkit/base/Locator.h"

namespace Sample::Scripts::Leaderboard {

using CoreGame::Loading::CoreLeaderboard;

void LeaderboardButton::Init(const std::string& id, const std::string& caption, std::function<void()> action) {
    coreLeaderboard = CoreGame::Locator<CoreLeaderboard>::Instance();
    id_ = id;
    gameObject().SetActive(true);
    if (tmpStringID) tmpStringID->text = caption;
    if (!btnLeaderboard) return;
    // Init can run again on the same tab; without this, one click would also run the earlier
    // handler.
    btnLeaderboard->onClick.RemoveAllListeners();
    engine::Ref<LeaderboardButton> self(this);
    btnLeaderboard->onClick.AddListener([self, action] {
        if (!self) return;
        self->ShowLeaderboard(self->id_);
        // This tab may be in the list too, so its own Select(true) has to come after the loop.
        if (CoreLeaderboard* core = self->coreLeaderboard.Get())
            for (auto& tab : core->buttons)
                if (tab) tab->Select(false);
        self->Select(true);
        if (action) action();
    });
}

void LeaderboardButton::ShowLeaderboard(const std::string& id) {
    CoreLeaderboard* core = coreLeaderboard.Get();
    if (!core) return;
    core->Clear();
    core->LoadLeaderboard(id, false);  // runs on; a failed fetch is logged
}

void LeaderboardButton::ClearInfo() {
    if (tmpStringID) tmpStringID->text.clear();
    if (btnLeaderboard) btnLeaderboard->onClick.RemoveAllListeners();
    gameObject().SetActive(false);
    Select(false);
}

void LeaderboardButton::Select(bool selected) {
    if (BtnImage) BtnImage->sprite = selected ? select : deselect;
}

}  // namespace Sample::Scripts::Leaderboard
