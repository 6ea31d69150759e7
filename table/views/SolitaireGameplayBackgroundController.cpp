/*
 * Puts the sprite of the host's chosen background on the images whenever the object is enabled or
 * UpdateUI is called. UpdateUIAll repeats this across the loaded scenes, so a new choice shows
 * without re-enabling anything.
 */
#include "table/views/SolitaireGameplayBackgroundController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "table/host/AllCardAndBg.h"

void SolitaireGameplayBackgroundController::OnEnable() { UpdateUI(); }

void SolitaireGameplayBackgroundController::UpdateUI() {
    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    // With no catalogue, the images and both background objects stay as they are.
    if (!catalogue) return;
    SpritePtr sprite = catalogue->GetBackGround(BoardHost::Of(Host).InUseBackground());
    if (ScaleBackground) ScaleBackground->SetActive(false);
    if (StaticBackground) StaticBackground->SetActive(true);
    for (auto& image : BackgroundImages)
        if (image) image->sprite = sprite;
}

void SolitaireGameplayBackgroundController::UpdateUIAll() {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->RootObjects())
            for (auto* c : root->GetComponentsInChildren<SolitaireGameplayBackgroundController>(true)) c->UpdateUI();
}
