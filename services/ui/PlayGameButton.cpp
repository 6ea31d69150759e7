/*
 * Swaps a button's face by index and switches its badge, skipping whichever object reference is
 * unset.
 */
#include "services/ui/PlayGameButton.h"

#include "engine/ui/Image.h"

namespace CoreGame {

void PlayGameButton::Init(int index) {
    if (!image || index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    image->sprite = sprites[static_cast<size_t>(index)];
}

void PlayGameButton::SetAds(bool show) {
    if (ads) ads->SetActive(show);
}

}  // namespace CoreGame
