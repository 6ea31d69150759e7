#pragma once

#include <functional>
// The home screen: the mode buttons (classic, stages, daily challenge), settings, leaderboard, more
// games and the quit prompt, the welcome line with the player's name and the unlocked-stage count.
// Every other screen comes back to it; it registers itself in the instance registry.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/server/NakamaUserInfo.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

class GameplaySceneController;
class GameSettingsManager;
struct LevelData;

class HomeScene : public engine::Cloneable<HomeScene> {
public:
    // Scene data.
    engine::Ref<engine::GameObject> groupControlButton;
    engine::Ref<engine::ui::Text> stageText;
    engine::Ref<engine::ui::Canvas> HomeCanvas;
    engine::Ref<engine::ui::Text> userName;
    std::string more_game_link;

    // The account, once read.
    std::optional<Script::KestrinModule::Scripts::UserInfo> user;
    // Set by the daily calendar for the day being played (its key in stringSave).
    bool isDailyChallenge = false;
    std::string stringSave;

    engine::Ref<GameplaySceneController> gameplaySceneController;
    engine::Ref<GameSettingsManager> gameSettingsManager;

    void Awake() override;
    void Start() override;

    // Controls.
    void OnClassic();
    // A classic game, after asking when it would replace a saved game of another mode; `started`
    // runs once it has started (never on a no).
    void PlayClassic(std::function<void()> started);
    void OnStage();
    void OnSetting();
    void OnMoreGame();
    void OnQuit();
    void OnDailyChallenge();
    void ShowLeaderboard();
    // A non-empty name renames the player on the server and shows at once; an empty one puts the
    // account's display name back.
    void SetUsername(const std::string& inputstring);
    void showInter();

    void SetGroupControlButtonStatus(bool active);
    // Catches the unlocked count up by one step and shows it.
    void SetStageText();

private:
    // The level data held by level selection, or null while it is not loaded.
    static LevelData* Levels();
    engine::Routine StartHome();
    void ShowWelcome(const std::string& name);
};
