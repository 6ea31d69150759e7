#pragma once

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
