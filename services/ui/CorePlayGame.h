#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "services/server/NakamaUserInfo.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class CoreTweenPosition;

namespace CoreGame {

class CoreChangeUserName;
class CoreRemoteConfig;

// The play hub of the launcher: a welcome line with the device account's display name, a
// change-name button, one play button per promoted app (in list order) and, last, this game's. It
// registers itself in CoreGame::Locator when it wakes.
class CorePlayGame : public engine::Cloneable<CorePlayGame> {
public:
    static constexpr int kBootSceneIndex = 1;
    static constexpr const char* kPoolName = "PlayHubButtons";

    engine::Ref<engine::ui::Button> btnScene;  // the template of every hub button
    engine::Ref<engine::ui::Button> btnChangeUsername;
    engine::Ref<engine::GameObject> contentPanel;  // the buttons' parent
    engine::Ref<CoreTweenPosition> tweenPosition;  // taken from the hub's own object when it wakes
    engine::Ref<engine::ui::Text> txtWelcome;
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> userInfo;
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // added by the latest set-up, in order
    engine::Ref<CoreRemoteConfig> coreRemoteConfig;
    engine::Ref<CoreChangeUserName> coreChangeUserName;  // from the instance registry at start

    // The one way into the hub for the launcher's roads: shows the scene's hub. False (logged) when
    // the scene has none; the caller then goes on into the game.
    static bool OpenHub();

    void Awake() override;
    void Start() override;

    // Slides in, reads the account, writes the welcome line, then Init. Without an account the hub
    // stays as it is.
    engine::Task<> Show();
    // Binds the change-name button, starts the button build, sets "CHANGE_USERNAME" and opens the
    // change-name popup.
    void Init();
    // Waits until the promoted-apps read has ended, then adds the buttons.
    engine::Routine AddGameButton();
    engine::Task<> UpdateName();
    void Hide();
    // One button per scene of the build after the first (a developer's menu).
    void InitWithScene();
    // Whether the desktop has the app; a query that raises is logged ("exception ...") and opens the
    // app's store page.
    static bool isInstallAppAndroid(const std::string& packageName);
    // The store page of an app ("promo_store_link" with {0} for the id); false for a malformed id.
    static bool OpenStorePage(const std::string& packageName);
    // What a promoted app's button does: starts the app when the desktop has it, else its store page.
    static void OpenPromotedApp(const std::string& packageName);

private:
    engine::ui::Button* AddButton(const std::string& caption, int face, bool badge);
    void PlayThisGame();
    bool leaving_ = false;
};

}  // namespace CoreGame
