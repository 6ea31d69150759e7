#include "table/effects/SfxSolitaireManager.h"

void SfxSolitaireManager::ShowEffect(SFX, engine::Vector3, float) {}

void SfxSolitaireManager::ShowEffectCard(int, float, std::function<void()> callbackDone) {
    if (callbackDone) callbackDone();
}

void SfxSolitaireManager::StopEffectCard() {}
