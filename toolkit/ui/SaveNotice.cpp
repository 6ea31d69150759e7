#include "toolkit/ui/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using State = engine::SaveStatus::State;

void SaveNotice::Start() {
    if (!showing()) Hide();
}

void SaveNotice::Update() {
    // Lost progress is the bigger news: a change of state waits until it has been read.
    const int keptAside = engine::SaveStatus::KeptAsideCount();
    if (keptAside != toldKeptAside_) {
        toldKeptAside_ = keptAside;
        Show(keptAsideText);
        showingKeptAside_ = true;
    }
    const State now = engine::SaveStatus::Current();
    if (now != told_ && !showingKeptAside_) {
        // The good news only follows bad news the player was told.
        if (now == State::Failing) Show(failingText);
        else if (now == State::Unreadable) Show(unreadableText);
        else Show(savingAgainText);
        told_ = now;
    }
    if (showing() && engine::Time::realtimeSinceStartup() >= hideAt_) Hide();
}

void SaveNotice::Show(const std::string& text) {
    if (label) label->text = text;
    if (group) group->alpha = 1;
    // A new message restarts the countdown: shown at 10 and again at 12, with 5 seconds each, it
    // hides at 17.
    hideAt_ = engine::Time::realtimeSinceStartup() + showSeconds;
}

void SaveNotice::Hide() {
    if (group) group->alpha = 0;
    hideAt_ = -1;
    showingKeptAside_ = false;
}
