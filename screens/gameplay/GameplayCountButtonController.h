#pragma once
// What the hint and undo buttons share: a count kept in the online play statistics, read at every
// click, and a rewarded video offered when none is left. The video's reward runs the same action
// once. An action that is used spends one from the count as one statistics step; the label shows
// the count the server will hold, a spend that waits for the server included. A click that cannot
// read the count tells the player so, every time. The scene builder hands the button its driver
// and the dialog; the start-up root is cached at start; a click looks nothing up but the dialog
// it closes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "services/server/UserData.h"
#include "services/server/UserInfo.h"

class GameplaySceneController;
namespace Script::KestrinModule::Scripts {
class MainModule;
class MainModuleWrapper;
}

class GameplayCountButtonController : public engine::Component {
public:
    using UserInfo = Solitaire::Scripts::User_Profile::UserInfo;

    engine::Ref<engine::ui::Text> txtcount;
    Solitaire::Scripts::User_Profile::UserData userData;
    engine::Ref<Script::KestrinModule::Scripts::MainModule> mainModule; // the start-up root, cached at start
    // Handed in by the scene builder: the gameplay screen driver, and the dialog that offers a
    // video when none is left.
    engine::Ref<GameplaySceneController> gameplaySceneController;
    engine::Ref<Script::KestrinModule::Scripts::MainModuleWrapper> dialog;

    // Shows the count whenever the bar comes back (a won game's pushes raise it).
    void OnEnable() override;
    void Start() override;
    // The click: bound to the button in the scene data.
    void ButtonClicked();

protected:
    GameplayCountButtonController() = default;

    virtual int Count(const UserInfo& record) const = 0;
    // Runs what needs no count before it is read, so it never waits for the server; true when it ran.
    virtual bool UseWithoutCount() { return false; }
    // The dialog's text when none is left.
    virtual std::string NoneLeftText() const = 0;
    // Decides on `record` and uses the action; true when one is to be spent.
    virtual bool Use(const UserInfo& record) = 0;
    virtual engine::Task<Solitaire::Scripts::User_Profile::StepResult> Spend() = 0;

    GameplaySceneController* Driver() const { return gameplaySceneController.Get(); }
    // Use, then spend one when it was used.
    void Run(const UserInfo& record);

private:
    engine::Routine ShowCount();
    engine::Routine Click();
    // `decidedOn`: the record the click read, for the label while the spend waits for the server.
    engine::Routine SpendOne(UserInfo decidedOn);
};
