#pragma once

namespace engine {

class App;
class Input;

// Draws the loaded scenes of `app` (frame step 7).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(App& app) = 0;
    // False when the last Render drew the same picture as the one before (and so showed nothing
    // new); the idle loop rests on such frames.
    virtual bool FrameChanged() const { return true; }
};

// Feeds the platform's events into the frame's input (frame step 1); false once the user
// asked to close the window.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual bool Poll(Input& input) = 0;
    // Blocks until an event arrives or `seconds` pass (the idle loop's rest).
    virtual void WaitForEvent(double seconds);
    // Thread-safe: ends a WaitForEvent at once (posted events, wake-ups asked for from elsewhere).
    virtual void Wake() {}
};

}  // namespace engine
