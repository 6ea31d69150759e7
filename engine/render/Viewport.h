#pragma once

namespace engine {

// How the layout sits in the window. The reference screen (1080x1920) is scaled to fit and the
// view grows past it on the long side: a window taller than 9:16 gets a view 1080 wide and as tall
// as the window, a wider one (a squat portrait or a landscape window) a view 1920 tall with the
// reference screen centred in its width. The window is always filled; nothing is letterboxed.
// View coordinates: reference pixels, origin at the centre of the window, y up.
// Screen coordinates: window pixels, origin at the lower-left corner, y up (as Input reports them).
// Pixel coordinates: window pixels, origin at the top-left, y down (as images and SDL draw them).
struct Viewport {
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    int windowWidth = 540;
    int windowHeight = 960;
    float scale = 0.5f;  // window pixels per reference pixel
    float viewWidth = kReferenceWidth;    // the window's width in reference pixels
    float viewHeight = kReferenceHeight;  // the window's height in reference pixels

    static Viewport Fit(int windowWidth, int windowHeight);
    // The viewport of the window size that Screen holds now.
    static Viewport Current();

    float ViewToScreenX(float x) const { return (x + viewWidth * 0.5f) * scale; }
    float ViewToScreenY(float y) const { return (y + viewHeight * 0.5f) * scale; }
    float ScreenToViewX(float sx) const { return sx / scale - viewWidth * 0.5f; }
    float ScreenToViewY(float sy) const { return sy / scale - viewHeight * 0.5f; }
    float ViewToPixelX(float x) const { return ViewToScreenX(x); }
    float ViewToPixelY(float y) const { return windowHeight - ViewToScreenY(y); }
};

}  // namespace engine
