#pragma once

#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"

struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;

namespace engine {

class SdlWindow;

// Draws each frame in the window with SDL's renderer and presents it. The frame is kept between
// frames (in the window's own surface on SDL's software renderer, in a texture of the window's size
// on a GPU one) and redrawn only where it changed (a dragged card, a clock); what lies under an
// opaque full-cover item is not drawn. While the same items change frame after frame (a card
// dragged or gliding), what lies beneath them is kept in a picture of its own and copied back.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SdlWindow& window);
    ~SdlRenderer() override;
    void Render(App& app) override;
    bool FrameChanged() const override { return changed_; }
    const DrawList& drawList() const { return list_; }
    // The window rectangles the last drawn frame redrew (the whole window when it drew all).
    const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
    // How many bottom items the last frame copied from the picture under the moving ones (0: none).
    size_t lastUnder() const { return lastUnder_; }
    // Lets SDL's copy of every picture with a source go that no frame has shown for `seconds` of
    // real time (a face dealt away, a popup's labels); the source draws it again when it shows.
    // Frames do this for pictures unseen for kUnseenSeconds. Returns how many went.
    size_t LetGoOfUnseen(double seconds);
    static constexpr double kUnseenSeconds = 10.0;

private:
    void* TextureFor(const std::shared_ptr<Texture>& texture);
    // The texture the frame is kept in, made again at a new size; null where targets don't work.
    void* FrameTarget(int width, int height);
    // Redraws `region` of the current target from items [first, last) of the list; from the bottom
    // (first == 0) it clears the region first, else it draws over what the region holds.
    void DrawRegion(const PixelRect& region, const Viewport& vp, const std::vector<ItemFootprint>& items, size_t first,
                    size_t last);
    // Draws the triangles in `scratch_` with `texture` (or none: a plain colour), tinted by `color`,
    // within `clip`, on SDL's software renderer.
    void DrawSoftware(void* texture, const Texture* source, const SDL_Color& color, const SDL_Rect& clip);
    // How many bottom items of `now` the picture under the moving ones holds after this frame: 0
    // when it is not used. Made once the same items have changed three frames running.
    size_t UnderFor(const std::vector<ItemFootprint>& now, const Viewport& vp, bool partial);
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
    // The picture of what lies under the items that keep changing, and those bottom items as drawn
    // (none: it holds nothing). Kept once made: a window-sized picture made and freed with every
    // drag would leave the heap in pieces.
    void* under_ = nullptr;
    int underWidth_ = 0, underHeight_ = 0;
    std::vector<ItemFootprint> underItems_;
    size_t movingFrom_ = 0;  // where the last drawn frame's changes began
    int movingFrames_ = 0;   // how many drawn frames running they began there
    // The pictures with a source SDL holds copies of, and when the unseen ones were last looked for.
    std::vector<std::weak_ptr<const Texture>> drawable_;
    double lastLook_ = 0;
    std::vector<SDL_Vertex> scratch_;
    std::vector<PixelRect> lastDamage_;
    size_t lastUnder_ = 0;
    // Textures made by this renderer are freed by their owner only while the renderer lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
