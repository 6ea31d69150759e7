#pragma once

#include "engine/core/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Viewport.h"

namespace engine {

// Builds the draw list of each frame and draws nothing: tests read `drawList()`.
class HeadlessRenderer : public Renderer {
public:
    void Render(App& app) override;
    const DrawList& drawList() const { return list_; }
    int framesRendered() const { return frames_; }

private:
    DrawList list_;
    int frames_ = 0;
};

// Draws each frame into an image with the software rasterizer (screenshots, no display needed).
// The frame has the size Screen holds when it is drawn.
class SoftwareRenderer : public Renderer {
public:
    void Render(App& app) override;
    const Image& frame() const { return frame_; }
    const DrawList& drawList() const { return list_; }
    int framesRendered() const { return frames_; }

    // Rasterizes `list` into `target` (sized by the viewport), bars black around the reference screen.
    static void Rasterize(const DrawList& list, const Viewport& viewport, Image& target);

private:
    DrawList list_;
    Image frame_;
    int frames_ = 0;
};

}  // namespace engine
