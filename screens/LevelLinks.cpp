#include "screens/LevelLinks.h"

#include "table/effects/Sounds.h"

namespace level_links {

void PlayClick() {
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
}

void StartStage(int) {}
void SetModeCaption(const std::string&) {}
void RefreshStageText() {}
void BackToHome() {}
void StartClassic() {}
void SetDailyChallenge(bool, const std::string&) {}
bool DailyChallenge(std::string*) { return false; }

}  // namespace level_links
