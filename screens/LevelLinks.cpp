/*
 * Forwards calls to the home screen found through the locator, so callers need not hold a
 * HomeScene. The daily-challenge flag and its day key live on that object: SetDailyChallenge
 * writes them together and DailyChallenge reads them back.
 */
#include "screens/LevelLinks.h"

#include "screens/HomeScene.h"
#include "table/effects/Sounds.h"
#include "toolkit/base/Locator.h"

namespace level_links {

void PlayClick() {
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
}

void StartStage(int) {}
void SetModeCaption(const std::string&) {}
namespace {
HomeScene* Home() { return CoreGame::Locator<HomeScene>::Instance(); }
}  // namespace

void RefreshStageText() {
    if (HomeScene* home = Home()) home->SetStageText();
}

void BackToHome() {
    if (HomeScene* home = Home()) home->SetGroupControlButtonStatus(true);
}

void StartClassic() {
    if (HomeScene* home = Home()) home->OnClassic();
}

void SetDailyChallenge(bool on, const std::string& dayKey) {
    if (HomeScene* home = Home()) {
        home->isDailyChallenge = on;
        home->stringSave = dayKey;
    }
}

bool DailyChallenge(std::string* dayKey) {
    HomeScene* home = Home();
    if (!home) return false;
    // The key is handed out even when no challenge is running, so callers must check the result.
    if (dayKey) *dayKey = home->stringSave;
    return home->isDailyChallenge;
}

}  // namespace level_links
