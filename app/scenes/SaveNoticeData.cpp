/*
 * Hooks into scene loading and builds the save notice when the running App has none. Build makes a
 * top-sorted canvas with a strip and a label, fills the SaveNotice component with them and its
 * messages, and stores it in an App service slot. Later loads find that reference set and build
 * nothing.
 */
#include "app/scenes/SaveNoticeData.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/SaveNotice.h"
#include "toolkit/ui/UiKit.h"

namespace {

// Above every screen and popup, below nothing.
constexpr int kSortingOrder = 1000;

// The running App's notice, made with its first scene.
engine::Ref<SaveNotice>& Made() { return engine::App::Current()->Service<engine::Ref<SaveNotice>>(); }

// Needs a current App, since Made() dereferences it unchecked.
void Build() {
    engine::GameObject* canvas = uikit::MakeCanvas("Save Notice", kSortingOrder);
    // Without this the next scene load would destroy the canvas along with its scene.
    engine::DontDestroyOnLoad(canvas);
    auto* notice = canvas->AddComponent<SaveNotice>();
    // A strip near the top that never takes a click from the game below.
    engine::GameObject* strip = uikit::Child(canvas, "Strip", {0.5f, 1.0f}, {0, -230}, {980, 170});
    auto* group = strip->AddComponent<engine::ui::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    uikit::RoundedRect(strip, "Face", {0.5f, 0.5f}, {0, 0}, {980, 170}, engine::Color{0.06f, 0.08f, 0.11f, 0.92f}, 32);
    engine::ui::Text* label =
        uikit::Label(strip, "Text", "", 36, false, {0.5f, 0.5f}, {0, 0}, {920, 150}, uikit::kWhite);
    notice->group = group;
    notice->label = label;
    notice->failingText = "Your progress can't be saved right now: the disk is full or read-only. "
                          "Play on, the game keeps trying.";
    notice->unreadableText = "Your saved progress can't be read right now. It is left untouched; "
                             "play on, the game keeps trying.";
    notice->savingAgainText = "Your progress is being saved again.";
    notice->keptAsideText = "Your saved progress couldn't be read. The damaged file was kept aside "
                            "in the game's data folder.";
    notice->showSeconds = 6.0f;
    // The strip starts invisible; the notice holds this group and can fade it in.
    group->alpha = 0;
    // Storing the reference is what stops the next scene load from building a second notice.
    Made() = notice;
}

}  // namespace

void InstallSaveNotice() {
    engine::SceneManager::AddSceneLoaded([](engine::Scene&, engine::LoadSceneMode) {
        if (!Made()) Build();
    });
}
