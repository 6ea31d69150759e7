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
    const DrawList& drawList() const { return list_; }

private:
    void* TextureFor(const Texture& texture);
    SdlWindow& window_;
    DrawList list_;
    // Textures made by this renderer are freed by their owner only while the renderer lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
