#pragma once

#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/render/DrawList.h"

namespace engine {

class SdlWindow;

// Draws each frame in the window with SDL's accelerated renderer and presents it.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SdlWindow& window);
    ~SdlRenderer() override;
    void Render(App& app) override;
    bool FrameChanged() const override { return changed_; }
    const DrawList& drawList() const { return list_; }

private:
    void* TextureFor(const Texture& texture);
    SdlWindow& window_;
    DrawList list_;
    // What the last presented frame showed: an unchanged frame is not drawn again.
    uint64_t shownHash_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool changed_ = true;
    // Textures made by this renderer are freed by their owner only while the renderer lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
