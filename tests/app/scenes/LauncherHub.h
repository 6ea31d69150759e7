#pragma once
// The launcher's play hub as the game starts it, for the fixtures that drive it against a game
// server (the fake one or a real one).

#include <string>
#include <vector>

#include "app/scenes/HubSceneData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "services/root/MainModule.h"
#include "services/ui/CorePlayGame.h"
#include "services/ui/CoreUI.h"
#include "toolkit/ui/UiKit.h"

namespace hubtest {

class LauncherHub {
protected:
    // The hub as scene 0, a marker as scene 1 (the scene this game's button opens).
    static void RegisterLauncherScenes() {
        engine::SceneManager::Register(
            {"Launcher", 0, [](engine::Scene&) { BuildPlayHub(uikit::MakeCanvas("Launcher Canvas", 0)); }});
        engine::SceneManager::Register({"Loading", 1, [](engine::Scene&) { engine::GameObject::Create("Boot Marker"); }});
    }
    // The UI root and the start-up root, each built where it is missing, as at the game's start.
    void StartRoots() {
        if (!CoreGame::CoreUI::Instance()) CoreGame::CoreUI::Build();
        using Script::KestrinModule::Scripts::MainModule;
        if (!MainModule::Instance()) MainModule::OnRuntimeMethodLoad();
        root = MainModule::Instance();
    }
    // Both roots go at the next frame.
    void DestroyRoots() {
        if (root) engine::Destroy(&root->gameObject());
        if (CoreGame::CoreUI* ui = CoreGame::CoreUI::Instance()) engine::Destroy(&ui->gameObject());
    }
    // The hub buttons' captions in order ("?" for a button gone).
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const auto& b : hub->buttons)
            out.push_back(b ? b->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>()->text
                            : "?");
        return out;
    }

    engine::Ref<Script::KestrinModule::Scripts::MainModule> root;
    engine::Ref<CoreGame::CorePlayGame> hub;
};

}  // namespace hubtest
