#pragma once

namespace engine {

class App;
class Input;

// Draws the loaded scenes of `app` (frame step 7).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(App& app) = 0;
};

// Feeds the platform's events into the frame's input (frame step 1); false once the user
// asked to close the window.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual bool Poll(Input& input) = 0;
};

}  // namespace engine
