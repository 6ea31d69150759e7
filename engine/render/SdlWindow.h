#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The desktop window: an SDL2 window, portrait 540x960 by default and resizable, with an accelerated,
// vsynced renderer, or SDL's software renderer when the GL would rasterise on the CPU or there is
// none. It keeps Screen's size in step with the window.
class SdlWindow {
public:
    struct Options {
        std::string title = "Klondike";
        int width = 540;
        int height = 960;
        bool vsync = true;
    };
    // Null (and `error` says why) when no display is there.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Drawable size in pixels (differs from the window size on high-density screens).
    void OutputSize(int& w, int& h) const;
    // Reads the current size into Screen; call after a resize event.
    void SyncScreen();
    // The window's picture was lost (exposed, resized): the next frame is drawn even if unchanged.
    void Invalidate() { invalid_ = true; }
    bool TakeInvalid() {
        const bool was = invalid_;
        invalid_ = false;
        return was;
    }
    // The display's refresh rate in frames a second (60 when it does not say).
    float RefreshRate() const;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool invalid_ = true;
};

}  // namespace engine
