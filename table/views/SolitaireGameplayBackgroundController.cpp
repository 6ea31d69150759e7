#include "table/views/SolitaireGameplayBackgroundController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "screens/profile/UserProfile.h"
#include "table/views/AllCardAndBg.h"
#include "toolkit/base/Locator.h"

void SolitaireGameplayBackgroundController::OnEnable() { UpdateUI(); }

void SolitaireGameplayBackgroundController::UpdateUI() {
    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    if (!catalogue) return;
    UserProfile* profile = CoreGame::Locator<UserProfile>::Instance();
    SpritePtr sprite = catalogue->GetBackGround(profile ? profile->InUseBackground() : 0);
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
