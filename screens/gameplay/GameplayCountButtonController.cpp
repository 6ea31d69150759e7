/*
 * Runs a counted action behind a button. A click reads the record afresh, and a count above zero
 * leads through Run to the subclass's Use and then to SpendOne; at zero the video offer takes the
 * same path through Run after its reward. Start, enable and click return at once, as the server
 * work goes on in coroutines.
 */
#include "screens/gameplay/GameplayCountButtonController.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/gameplay/GameplayDialog.h"
#include "services/server/MainModule.h"
#include "toolkit/base/Locator.h"

GameplaySceneController* GameplayCountButtonController::Driver() {
    return CoreGame::Locator<GameplaySceneController>::Instance();
}

void GameplayCountButtonController::Start() { mainModule = Script::KestrinModule::Scripts::MainModule::Instance(); }

void GameplayCountButtonController::OnEnable() { StartCoroutine(ShowCount()); }

void GameplayCountButtonController::ButtonClicked() { StartCoroutine(Click()); }

engine::Routine GameplayCountButtonController::ShowCount() {
    try {
        UserInfo record = co_await userData.ReadData();
        if (txtcount) txtcount->text = std::to_string(Count(record));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("count not read: ") + e.what());
    }
}

engine::Routine GameplayCountButtonController::Click() {
    UserInfo record;
    try {
        record = co_await userData.ReadData();
    } catch (const std::exception& e) {
        // No count to decide on: nothing runs, nothing is spent, the label keeps its text.
        engine::Log::Warning(std::string("statistics not read, click dropped: ") + e.what());
        gameplay_dialog::TellServerUnreachable();
        co_return;
    }
    if (Count(record) > 0) {
        Run(record);
        co_return;
    }
    // The dialog can outlive this button, so the reward checks a Ref rather than using a bare
    // this.
    engine::Ref<GameplayCountButtonController> self = this;
    gameplay_dialog::OfferVideo(NoneLeftText(), [self, record] {
        if (self) self->Run(record);
    });
}

void GameplayCountButtonController::Run(const UserInfo& record) {
    // A refused action costs nothing, because Spend starts only after Use returned true.
    if (Use(record)) StartCoroutine(SpendOne());
}

engine::Routine GameplayCountButtonController::SpendOne() {
    try {
        UserInfo written = co_await Spend();
        // The label takes the count from the record Spend returned, not from a local subtraction.
        // If spending fails, the action has already run and the label keeps its old number.
        if (txtcount) txtcount->text = std::to_string(Count(written));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("count not spent: ") + e.what());
    }
}
