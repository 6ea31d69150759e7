/*
 * Turns a press into an action and at most one spend. Click first tries the action that needs no
 * count, then reads the record; a positive count goes to Run, an empty one to the video offer,
 * whose reward calls the same Run. Run starts SpendOne only when the subclass's Use returns true,
 * and SpendOne then updates the label. The subclass supplies the count, the text, the action and
 * the spend.
 */
#include "screens/gameplay/GameplayCountButtonController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/gameplay/GameplayDialog.h"
#include "services/root/MainModule.h"
#include "services/ui/MainModuleWrapper.h"

void GameplayCountButtonController::Start() { mainModule = Script::KestrinModule::Scripts::MainModule::Instance(); }

void GameplayCountButtonController::OnEnable() { StartCoroutine(ShowCount()); }

void GameplayCountButtonController::ButtonClicked() { StartCoroutine(Click()); }

engine::Routine GameplayCountButtonController::ShowCount() {
    try {
        UserInfo record = co_await userData.ReadData();
        if (txtcount) txtcount->text = std::to_string(Count(record));
    } catch (const std::exception& e) {
        // A failed read leaves the label's old text and is only logged; unlike a click, it shows
        // the player nothing.
        engine::Log::Warning(std::string("count not read: ") + e.what());
    }
}

engine::Routine GameplayCountButtonController::Click() {
    if (UseWithoutCount()) co_return;
    UserInfo record;
    try {
        record = co_await userData.ReadData();
    } catch (const std::exception& e) {
        // No count to decide on: nothing runs, nothing is spent, the label keeps its text.
        engine::Log::Info(std::string("statistics not read, click dropped: ") + e.what());
        gameplay_dialog::TellServerUnreachable();
        co_return;
    }
    if (Count(record) > 0) {
        Run(record);
        co_return;
    }
    // The reward may come after this button is gone, so the callback holds a Ref and tests it. The
    // record is copied in because the coroutine's own one ends with the click.
    engine::Ref<GameplayCountButtonController> self = this;
    gameplay_dialog::OfferVideo(dialog.Get(), mainModule.Get(), NoneLeftText(), [self, record] {
        if (self) self->Run(record);
    });
}

void GameplayCountButtonController::Run(const UserInfo& record) {
    if (Use(record)) StartCoroutine(SpendOne(record));
}

engine::Routine GameplayCountButtonController::SpendOne(UserInfo decidedOn) {
    using Solitaire::Scripts::User_Profile::StepOutcome;
    Solitaire::Scripts::User_Profile::StepResult spent;
    try {
        spent = co_await Spend();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("count not spent: ") + e.what());
        // The action has already run by now; a spend that throws leaves the label as it was.
        co_return;
    }
    // Refused for good: the server keeps the count it had, and so does the label.
    if (spent.outcome == StepOutcome::Dropped || !txtcount) co_return;
    // Written, or waiting to be: what the server holds once it has it.
    const int count = spent.record ? Count(*spent.record) : std::max(0, Count(decidedOn) - 1);
    // Without a returned record the label is worked out from the click's one: 3 becomes 2, while
    // 0, after a video, stays 0 instead of showing -1.
    txtcount->text = std::to_string(count);
}
