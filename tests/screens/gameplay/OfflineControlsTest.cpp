// The game on a server that can't be reached (nothing listens at its port), played with injected
// clicks: the finish button still ends the game, since finishing spends no hint, and a hint press
// that can't be served says so at every press, with a notice that closes itself.

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "screens/popups/Toast.h"
#include "screens/gameplay/GameplayDialog.h"
#include "screens/popups/PopupAnimation.h"
#include "services/ui/CorePopup.h"
#include "tests/fakes/FakeGameServer.h"
#include "tests/screens/gameplay/BootFixture.h"
#include "tests/table/model/TablePosition.h"

namespace boot_test {
namespace {

class OfflineControls : public GameplayBoot {
protected:
    void SetUp() override {
        GameplayBoot::SetUp();
        settings.LoadText(nlohmann::json{{"server_scheme", "http"},
                                         {"server_host", "127.0.0.1"},
                                         {"server_port", fakes::FakeGameServer::RefusingPort()},
                                         {"server_timeout_seconds", 1.0}}
                              .dump());
        logId = engine::Log::Subscribe([this](engine::LogLevel, std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logId);
        GameplayBoot::TearDown();
    }
    // Frames that also let real time pass, so the refused connections come back.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (done()) return true;
            app->Step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool NoticeShown() const { return Toast::i() && Toast::i()->popup && Toast::i()->popup->IsShowing(); }
    bool DialogShown() const {
        auto* dialog = CoreGame::Locator<CoreGame::Loading::CorePopup>::Instance();
        return dialog && dialog->IsShow();
    }
    void PressHint() { Click(Driver()->HintButtonObject->gameObject()); }

    std::vector<std::string> log;
    int logId = 0;
};

}  // namespace

TEST_F(OfflineControls, TheFinishButtonEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    // Two cards short of the end, every card face up.
    table_test::Arrange(*Board()->Data,
                        "f0: AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH\n"
                        "f1: AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC\n"
                        "f2: AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD\n"
                        "f3: AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS\n"
                        "t0: KH\nt1: QH");
    Board()->UpdateView();
    Driver()->UpdateAutoButton();
    Step(1.0f);
    ASSERT_TRUE(Press("Not Now")) << "no auto-complete offer";
    Step(1.0f);
    ASSERT_EQ(Driver()->HintButtonImage->sprite, Driver()->SprBtnAuto) << "the hint button is not the star";

    PressHint();
    EXPECT_TRUE(StepUntil([&] { return Board()->Data->isCompleted(); }, 10.0f)) << "the star did not finish the game";
    EXPECT_FALSE(DialogShown());
    for (const auto& l : log) EXPECT_EQ(l.find("click dropped"), std::string::npos) << l;
}

TEST_F(OfflineControls, ASecondHintPressShowsItsNoticeAgain) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    const std::string count = Driver()->HintButtonObject->GetComponentInChildren<engine::ui::Text>()->text;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        PressHint();
        ASSERT_TRUE(StepUntil([&] { return NoticeShown(); }, 5.0f)) << "no notice";
        EXPECT_EQ(Toast::i()->TopText->text, gameplay_dialog::kServerUnreachableText);
        EXPECT_FALSE(DialogShown());
        EXPECT_FALSE(Board()->isHintViewing);
        if (press == 1) {
            app->Step(0.1f);
            Save("offline_hint_notice.png");
        }
        // It goes by itself, and the board takes clicks meanwhile.
        EXPECT_TRUE(StepUntil([&] { return !NoticeShown(); }, gameplay_dialog::kNoticeSeconds + 2.0f));
    }
    EXPECT_EQ(Driver()->HintButtonObject->GetComponentInChildren<engine::ui::Text>()->text, count);
}

}  // namespace boot_test
