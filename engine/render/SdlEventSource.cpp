/*
 * Drains SDL's event queue once per Poll and passes each event on as mouse, touch, key or text
 * input, as a focus or pause change of the App, or as a resize or redraw request to the window.
 * WaitForEvent sleeps until something is queued and leaves it there for Poll, and Wake ends that
 * sleep by queueing an event of its own. Positions are turned from SDL's y down to y up on the
 * way. The finger table and the closed flag carry over from one Poll to the next.
 */
#include "engine/render/SdlEventSource.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/os/Os.h"
#include "engine/render/SdlWindow.h"

namespace engine {

namespace {

// Keys without an entry give None, which Poll drops. Letters need none for typing, since typed
// characters arrive separately as SDL_TEXTINPUT.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_KP_0: return KeyCode::Keypad0;
        default: return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3, so middle and right change order here. Extra buttons
// give -1, which Poll ignores.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// SDL mouse coordinates (y down) to window pixels with y up.
Vector2 MousePoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

}  // namespace

// SDL finger ids can be any 64-bit value, so each touching finger gets a small index that it keeps
// until release. With 0 and 2 in use, the search finds 0 taken, steps to 1, finds it free and
// breaks before the increment.
int SdlEventSource::FingerIndex(int64_t sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // Smallest free index, as phones number fingers.
        for (bool used = true; used; ++id) {
            used = false;
            for (auto& [k, v] : fingers_) used = used || v == id;
            if (!used) break;
        }
        fingers_[sdlFinger] = id;
    }
    // The index is read before the entry goes, so the final touch still carries it; afterwards the
    // next new finger may take it.
    if (release) fingers_.erase(sdlFinger);
    return id;
}

// Rounding up matters for short waits: 0.0004 s is 0.4 ms, which truncation would make a zero
// timeout that returns at once. Zero or negative times do not wait.
void SdlEventSource::WaitForEvent(double seconds) {
    if (seconds <= 0) return;
    // Leaves the event queued for Poll.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

void SdlEventSource::Wake() {
    // SDL's queue is thread-safe; any event ends the wait. Poll drops it (type unknown to it).
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

bool SdlEventSource::Poll(Input& input) {
    // The game asks for the screen to stay awake (the loading screen does); the window applies it.
    const int awake = os::KeepScreenAwake() ? 1 : 0;
    if (awake != screenAwake_) {
        screenAwake_ = awake;
        if (awake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // The queue is still drained after a quit, and `closed_` is not cleared again, so
            // later polls return false too.
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    window_.SyncScreen();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    window_.Invalidate();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Input is reset first, so the App's focus change runs with the reset already
                    // done.
                    input.Reset();
                    if (App* app = App::Current()) app->SetFocused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (App* app = App::Current()) app->SetFocused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (App* app = App::Current()) app->SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (App* app = App::Current()) app->SetPaused(false);
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as mouse events under this id. They are skipped here
                // and for buttons, or one finger would count as both mouse and touch.
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.InjectMouseMove(MousePoint(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int b = MapButton(e.button.button);
                if (b < 0) break;
                const Vector2 p = MousePoint(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) input.InjectMouseDown(b, p);
                else input.InjectMouseUp(b, p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool up = e.type == SDL_FINGERUP;
                const int id = FingerIndex(static_cast<int64_t>(e.tfinger.fingerId), up);
                // Finger positions are fractions of the window with y down: (0.25, 0.25) in an 800
                // by 600 window becomes (200, 450).
                const Vector2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : up                     ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                input.InjectTouch(id, phase, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key makes SDL send repeated downs; dropping them leaves one down and one
                // up per press.
                if (e.key.repeat) break;
                const KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) input.InjectKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT: input.InjectText(e.text.text); break;
            // A reset loses what render targets held, so the picture kept in one must be drawn
            // again.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: window_.Invalidate(); break;
            default: break;
        }
    }
    return !closed_;
}

}  // namespace engine
