#pragma once

namespace engine {

// How the reference screen sits in the window: scaled to fit and centred (letterboxed).
// View coordinates: reference pixels, origin at the centre of the reference screen, y up.
// Screen coordinates: window pixels, origin at the lower-left corner, y up (as Input reports them).
// Pixel coordinates: window pixels, origin at the top-left, y down (as images and SDL draw them).
struct Viewport {
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    int windowWidth = 540;
    int windowHeight = 960;
    float scale = 0.5f;    // window pixels per reference pixel
    float offsetX = 0.0f;  // window pixels left of the reference rectangle
    float offsetY = 0.0f;  // window pixels below (and above) it

    static Viewport Fit(int windowWidth, int windowHeight);
    // The viewport of the window size that Screen holds now.
    static Viewport Current();

    float ViewToScreenX(float x) const { return offsetX + (x + kReferenceWidth * 0.5f) * scale; }
    float ViewToScreenY(float y) const { return offsetY + (y + kReferenceHeight * 0.5f) * scale; }
    float ScreenToViewX(float sx) const { return (sx - offsetX) / scale - kReferenceWidth * 0.5f; }
    float ScreenToViewY(float sy) const { return (sy - offsetY) / scale - kReferenceHeight * 0.5f; }
    float ViewToPixelX(float x) const { return ViewToScreenX(x); }
    float ViewToPixelY(float y) const { return windowHeight - ViewToScreenY(y); }
};

}  // namespace engine
