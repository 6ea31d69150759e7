#pragma once
// A small notice that tells the player, once each time it happens, that the game is not being
// saved (a full disk, a read-only folder), that a saved file is there but cannot be read, that
// saving works again, and that saved progress could not be read and was kept aside. It watches
// engine::SaveStatus; its look and texts are scene data.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/store/SaveStatus.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class SaveNotice : public engine::Cloneable<SaveNotice> {
public:
    // Scene data.
    engine::Ref<engine::ui::CanvasGroup> group;  // shown and hidden through its alpha
    engine::Ref<engine::ui::Text> label;
    std::string failingText;
    std::string unreadableText;
    std::string savingAgainText;
    std::string keptAsideText;
    float showSeconds = 5.0f;  // real time, so a paused game still shows it

    void Start() override;
    void Update() override;

    bool showing() const { return hideAt_ >= 0; }

private:
    void Show(const std::string& text);
    void Hide();

    engine::SaveStatus::State told_ = engine::SaveStatus::State::Saving;
    int toldKeptAside_ = 0;
    bool showingKeptAside_ = false;
    float hideAt_ = -1;
};
