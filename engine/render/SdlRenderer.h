#pragma once

#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"

struct SDL_Vertex;
struct SDL_Color;

namespace engine {

class SdlWindow;

// Draws each frame in the window with SDL's accelerated renderer and presents it. The frame is kept
// in a texture of the window's size and redrawn only where it changed (a dragged card, a clock),
// then copied to the window; what lies under an opaque full-cover item is not drawn.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SdlWindow& window);
    ~SdlRenderer() override;
    void Render(App& app) override;
    bool FrameChanged() const override { return changed_; }
    const DrawList& drawList() const { return list_; }
    // The window rectangles the last drawn frame redrew (the whole window when it drew all).
    const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }

private:
    void* TextureFor(const Texture& texture);
    // The texture the frame is kept in, made again at a new size; null where targets don't work.
    void* FrameTarget(int width, int height);
    // Redraws `region` of the target from the items of the list.
    void DrawRegion(const PixelRect& region, const Viewport& vp, const std::vector<ItemFootprint>& items);
    // Draws the quads in `scratch_` with `texture`, tinted by `color`, on SDL's software renderer.
    void DrawTextured(void* texture, const Texture& source, const SDL_Color& color);
    SdlWindow& window_;
    bool software_ = false;  // SDL's software renderer, not a GL or other GPU one
    DrawList list_;
    // What the last presented frame showed: an unchanged frame is not drawn again.
    uint64_t shownHash_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool changed_ = true;
    std::vector<ItemFootprint> shown_;  // what the kept frame holds, item by item
    Color shownClear_{0, 0, 0, 0};
    void* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool frameValid_ = false;
    std::vector<SDL_Vertex> scratch_;
    std::vector<PixelRect> lastDamage_;
    // Textures made by this renderer are freed by their owner only while the renderer lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
