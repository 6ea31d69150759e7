#include "engine/render/Viewport.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

Viewport Viewport::Fit(int windowWidth, int windowHeight) {
    Viewport v;
    v.windowWidth = std::max(windowWidth, 1);
    v.windowHeight = std::max(windowHeight, 1);
    v.scale = std::min(v.windowWidth / kReferenceWidth, v.windowHeight / kReferenceHeight);
    v.offsetX = (v.windowWidth - kReferenceWidth * v.scale) * 0.5f;
    v.offsetY = (v.windowHeight - kReferenceHeight * v.scale) * 0.5f;
    return v;
}

Viewport Viewport::Current() { return Fit(Screen::width(), Screen::height()); }

}  // namespace engine
