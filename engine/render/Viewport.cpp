/*
 * Turns a window size into a scale and view extents, raising each side to at least 1 so that no
 * division meets zero.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

Viewport Viewport::Fit(int windowWidth, int windowHeight) {
    Viewport v;
    v.windowWidth = std::max(windowWidth, 1);
    v.windowHeight = std::max(windowHeight, 1);
    // A 1080x1080 window gives min(1, 0.5625) = 0.5625, hence a 1920x1920 view.
    v.scale = std::min(v.windowWidth / kReferenceWidth, v.windowHeight / kReferenceHeight);
    v.viewWidth = v.windowWidth / v.scale;
    v.viewHeight = v.windowHeight / v.scale;
    return v;
}

Viewport Viewport::Current() { return Fit(Screen::width(), Screen::height()); }

}  // namespace engine
