#pragma once

// One app of the promoted-apps list read over HTTP.
// Nothing in the game uses it yet.

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace CoreGame {

// One app of the cross-promotion list read over HTTP.
struct AndroidAppInfo {
    std::string packageName;
    std::string urlImageAndroid;                 // its icon's address
    std::shared_ptr<const engine::Sprite> spriteImage;  // the icon, once it has arrived
};

}  // namespace CoreGame
