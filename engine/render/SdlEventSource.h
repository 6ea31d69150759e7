#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Backend.h"

namespace engine {

class SdlWindow;

// Turns the window's SDL events into the frame's input: mouse (button 0 left, 1 right, 2 middle),
// touches (window pixels, y up), keys (Escape and the phone back key are the back key), typed
// text; window resizes update Screen; focus and minimising reach the App's callbacks. It also
// keeps the screen saver off while the game asks the screen to stay awake.
class SdlEventSource : public EventSource {
public:
    explicit SdlEventSource(SdlWindow& window) : window_(window) {}
    bool Poll(Input& input) override;
    void WaitForEvent(double seconds) override;
    void Wake() override;

private:
    int FingerIndex(int64_t sdlFinger, bool release);
    SdlWindow& window_;
    std::unordered_map<int64_t, int> fingers_;
    bool closed_ = false;
    int screenAwake_ = -1;  // unknown until the first poll applies it
};

}  // namespace engine
