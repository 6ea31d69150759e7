#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SdlWindow.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

// FNV-1a over what a frame shows.
struct FrameHash {
    uint64_t h = 1469598103934665603ULL;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

uint64_t HashOf(const DrawList& list) {
    FrameHash f;
    f.Value(list.clearColor);
    f.Value(list.items.size());
    for (const DrawItem& item : list.items) {
        f.Value(item.texture.get());
        f.Value(item.texture ? item.texture->version : 0u);
        f.Value(item.color);
        f.Value(item.clipped);
        if (item.clipped) f.Value(item.clip);
        f.Value(item.vertexCount);
    }
    f.Bytes(list.vertices.data(), list.vertices.size() * sizeof(DrawVertex));
    return f.h;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }
}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window) : window_(window) {}

SdlRenderer::~SdlRenderer() { *alive_ = false; }

void* SdlRenderer::TextureFor(const Texture& texture) {
    if (texture.backendOwner == this && texture.backendVersion == texture.version && texture.backendHandle)
        return texture.backendHandle.get();
    if (texture.image.Empty()) return nullptr;
    SDL_Renderer* r = window_.renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.image.width,
                                       texture.image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, texture.image.rgba.data(), texture.image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::weak_ptr<bool> alive = alive_;
    texture.backendHandle = std::shared_ptr<void>(t, [alive](void* p) {
        // After the renderer is gone SDL has already freed its textures.
        if (auto a = alive.lock(); a && *a) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
    texture.backendOwner = this;
    texture.backendVersion = texture.version;
    return t;
}

void SdlRenderer::Render(App&) {
    SDL_Renderer* r = window_.renderer();
    int ow = 0, oh = 0;
    window_.OutputSize(ow, oh);
    const Viewport vp = Viewport::Fit(ow, oh);
    BuildDrawList(list_, vp.scale);
    const uint64_t hash = HashOf(list_);
    const bool invalid = window_.TakeInvalid();
    changed_ = invalid || hash != shownHash_ || ow != shownWidth_ || oh != shownHeight_;
    if (!changed_) return;
    shownHash_ = hash;
    shownWidth_ = ow;
    shownHeight_ = oh;

    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect screen{0, 0, vp.windowWidth, vp.windowHeight};
    const Color cc = list_.clearColor;
    SDL_SetRenderDrawColor(r, ToByte(cc.r), ToByte(cc.g), ToByte(cc.b), 255);
    SDL_RenderFillRect(r, &screen);

    std::vector<SDL_Vertex> verts;
    for (const DrawItem& item : list_.items) {
        if (item.vertexCount == 0 || item.color.a <= 0.0f) continue;
        SDL_Rect clip = screen;
        if (item.clipped) {
            const int x0 = std::max(screen.x, static_cast<int>(std::lround(vp.ViewToPixelX(item.clip.xMin()))));
            const int x1 = std::min(screen.x + screen.w, static_cast<int>(std::lround(vp.ViewToPixelX(item.clip.xMax()))));
            const int y0 = std::max(screen.y, static_cast<int>(std::lround(vp.ViewToPixelY(item.clip.yMax()))));
            const int y1 = std::min(screen.y + screen.h, static_cast<int>(std::lround(vp.ViewToPixelY(item.clip.yMin()))));
            if (x1 <= x0 || y1 <= y0) continue;
            clip = {x0, y0, x1 - x0, y1 - y0};
        }
        SDL_RenderSetClipRect(r, &clip);
        const SDL_Color col{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
        verts.resize(item.vertexCount);
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const DrawVertex& v = list_.vertices[item.firstVertex + i];
            verts[i] = SDL_Vertex{{vp.ViewToPixelX(v.x), vp.ViewToPixelY(v.y)}, col, {v.u, v.v}};
        }
        auto* tex = item.texture ? static_cast<SDL_Texture*>(TextureFor(*item.texture)) : nullptr;
        SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
}

}  // namespace engine
