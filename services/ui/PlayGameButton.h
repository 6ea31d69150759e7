#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
}

namespace CoreGame {

// The view of one play-hub button: its face (0: this game, 1: a promoted app) and the badge of a
// promoted app.
class PlayGameButton : public engine::Cloneable<PlayGameButton> {
public:
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::GameObject> ads;

    // Shows sprites[index]; an index outside the list leaves the face as it is.
    void Init(int index);
    void SetAds(bool show);
};

}  // namespace CoreGame
