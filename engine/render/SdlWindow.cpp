#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/SdlLog.h"

namespace engine {

namespace {

// The name of the OpenGL renderer this machine gives a window (empty when there is no GL). Asked
// in a child process with a display connection of its own, because a GL driver once loaded stays
// mapped for the life of the process (tens of MB for a CPU rasteriser). Call before SDL's video
// starts here: the child must not share this process's display connection.
std::string GlRendererName() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            // The context stays current until the child exits.
            if (probe && SDL_GL_CreateContext(probe)) {
                using GetString = const unsigned char* (*)(unsigned int);
                constexpr unsigned int kGlRenderer = 0x1F01;
                auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                if (const unsigned char* text = getString ? getString(kGlRenderer) : nullptr)
                    name = reinterpret_cast<const char*>(text);
            }
        }
        const ssize_t written = write(fds[1], name.data(), std::min<size_t>(name.size(), 255));
        _exit(written < 0 ? 1 : 0);
    }
    close(fds[1]);
    std::string name;
    // A driver that hangs is not waited for: the window then takes the usual renderer.
    pollfd in{fds[0], POLLIN, 0};
    char buf[256];
    while (poll(&in, 1, 5000) > 0) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        name.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return name;
}

// Mesa's rasterisers that run on the CPU.
bool IsSoftwareGl(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    // A GL that rasterises on the CPU spends far more on every frame, and holds far more memory,
    // than SDL's own software renderer, which copies the few regions a frame redraws. A driver
    // named by the user (SDL_RENDER_DRIVER) is used as it stands.
    bool software = false;
    std::string gl;
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !SDL_WasInit(SDL_INIT_VIDEO)) {
        gl = GlRendererName();
        software = IsSoftwareGl(gl);
    }
    RouteSdlLog();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch and mouse are told apart by the event source; no synthetic duplicates.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = std::string("cannot open window: ") + SDL_GetError();
        return nullptr;
    }
    if (software) {
        Log::Info("OpenGL is " + gl + ", a CPU rasteriser: drawing with the software renderer");
        // The window's own framebuffer, not one more GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        if (error) *error = std::string("cannot create renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();
    w->SyncScreen();
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

float SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 20 &&
        mode.refresh_rate <= 500)
        return static_cast<float>(mode.refresh_rate);
    return 60.0f;
}

void SdlWindow::SyncScreen() {
    invalid_ = true;
    // Input arrives in window coordinates, so Screen follows the window size, not the drawable size.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetSize(w, h);
}

}  // namespace engine
