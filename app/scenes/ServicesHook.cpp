/*
 * After each scene load, creates MainModule and then CoreUI, but only where no instance exists
 * yet, so repeated loads add no duplicates.
 */
#include "app/scenes/ServicesHook.h"

#include "engine/core/SceneManager.h"
#include "services/root/MainModule.h"
#include "services/ui/CoreUI.h"

void InstallServicesRoot() {
    engine::SceneManager::AddSceneLoaded([](engine::Scene&, engine::LoadSceneMode) {
        using Script::KestrinModule::Scripts::MainModule;
        if (!MainModule::Instance()) MainModule::OnRuntimeMethodLoad();
        if (!CoreGame::CoreUI::Instance()) CoreGame::CoreUI::Build();
    });
}
