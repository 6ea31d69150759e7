#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "engine/render/Fnv.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

// Adding 0.5 rounds to nearest: 0.5 gives 128. The clamp comes before the cast, so 1.0 (255.5)
// stays at 255 and negative values become 0.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// A textured quad as DrawBuilder::Quad lays it out (lower-left a, lower-right b, upper-right c,
// upper-left d as triangles a-b-c, a-c-d) showing an upright region of the texture: what SDL's
// copies draw. (SDL's software renderer takes the two triangles of this order for no rectangle
// and draws them pixel by pixel, four times slower.)
struct QuadCopy {
    SDL_Rect src{};
    bool upright = false;
    SDL_Rect pixels{};  // upright: the window pixels whose centres the quad covers
    SDL_FRect dst{};    // turned: the quad before it is turned about its centre
    double degrees = 0;  // clockwise on screen
    int flip = SDL_FLIP_NONE;
};

int PixelEdge(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

// The quad at `v` (six vertices) when it is a rectangle, upright or turned; nothing when not.
std::optional<QuadCopy> AsQuadCopy(const SDL_Vertex* v, int texWidth, int texHeight) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    const auto same = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return p.position.x == q.position.x && p.position.y == q.position.y && p.tex_coord.x == q.tex_coord.x &&
               p.tex_coord.y == q.tex_coord.y;
    };
    if (!same(v[3], a) || !same(v[4], c)) return std::nullopt;
    if (a.tex_coord.x != d.tex_coord.x || b.tex_coord.x != c.tex_coord.x || a.tex_coord.y != b.tex_coord.y ||
        c.tex_coord.y != d.tex_coord.y)
        return std::nullopt;
    const float ux = b.position.x - a.position.x, uy = b.position.y - a.position.y;  // along the bottom
    const float vx = d.position.x - a.position.x, vy = d.position.y - a.position.y;  // up the left side
    const float width = std::hypot(ux, uy), height = std::hypot(vx, vy);
    if (width < 0.5f || height < 0.5f) return std::nullopt;
    if (std::fabs(ux * vx + uy * vy) > 0.01f * width * height) return std::nullopt;  // not square-cornered
    if (std::fabs(a.position.x + c.position.x - b.position.x - d.position.x) > 0.5f ||
        std::fabs(a.position.y + c.position.y - b.position.y - d.position.y) > 0.5f)
        return std::nullopt;
    QuadCopy q;
    const float u0 = std::min(a.tex_coord.x, b.tex_coord.x), u1 = std::max(a.tex_coord.x, b.tex_coord.x);
    const float v0 = std::min(c.tex_coord.y, a.tex_coord.y), v1 = std::max(c.tex_coord.y, a.tex_coord.y);
    const int x0 = static_cast<int>(std::lround(u0 * texWidth)), x1 = static_cast<int>(std::lround(u1 * texWidth));
    const int y0 = static_cast<int>(std::lround(v0 * texHeight)), y1 = static_cast<int>(std::lround(v1 * texHeight));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    q.src = {x0, y0, x1 - x0, y1 - y0};
    // Upright, and turned by no more than a few hundredths of a degree: a rectangle of pixels
    // (but for one far bigger than any window: SDL's triangles clip that).
    if (std::fabs(uy) < 0.01f && std::fabs(vx) < 0.01f) {
        const float left = std::min(a.position.x, b.position.x), right = std::max(a.position.x, b.position.x);
        const float top = std::min(a.position.y, d.position.y), bottom = std::max(a.position.y, d.position.y);
        constexpr float kFar = 1 << 20;
        if (!(left > -kFar && right < kFar && top > -kFar && bottom < kFar)) return std::nullopt;
        q.upright = true;
        q.pixels = {PixelEdge(left), PixelEdge(top), PixelEdge(right) - PixelEdge(left),
                    PixelEdge(bottom) - PixelEdge(top)};
        if (q.pixels.w <= 0 || q.pixels.h <= 0) return std::nullopt;
        // The texture's left and top on screen.
        const bool flipU = (a.position.x < b.position.x ? a.tex_coord.x : b.tex_coord.x) > u0;
        const bool flipV = (d.position.y < a.position.y ? d.tex_coord.y : a.tex_coord.y) > v0;
        q.flip = (flipU ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        return q;
    }
    const float cx = (a.position.x + c.position.x) * 0.5f, cy = (a.position.y + c.position.y) * 0.5f;
    q.dst = {cx - width * 0.5f, cy - height * 0.5f, width, height};
    q.degrees = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    // Upright, the left side runs up the screen (y down); running down, the picture is mirrored.
    const bool mirroredOnScreen = ux * vy - uy * vx > 0.0f;
    const bool flipU = a.tex_coord.x > b.tex_coord.x;
    const bool flipV = (c.tex_coord.y > a.tex_coord.y) != mirroredOnScreen;
    q.flip = (flipU ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    return q;
}

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window) : window_(window) {
#if defined(__GLIBC__)
    // Pictures of many sizes come and go (faces dealt, labels, stretched copies). From 64 kB they
    // are mapped from the system, so one let go gives its memory back instead of leaving a hole
    // in the heap; glibc would otherwise raise this bound to the largest block freed.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    SDL_RendererInfo info{};
    software_ = window_.renderer() && SDL_GetRendererInfo(window_.renderer(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    *alive_ = false;
    if (frame_) SDL_DestroyTexture(static_cast<SDL_Texture*>(frame_));
    if (under_) SDL_DestroyTexture(static_cast<SDL_Texture*>(under_));
}

void* SdlRenderer::TextureFor(const std::shared_ptr<Texture>& shared) {
    const Texture& texture = *shared;
    if (texture.backendOwner == this && texture.backendVersion == texture.version && texture.backendHandle)
        return texture.backendHandle.get();
    const Image& pixels = texture.Pixels();
    if (pixels.Empty()) return nullptr;
    SDL_Renderer* r = window_.renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    std::weak_ptr<bool> alive = alive_;
    texture.backendHandle = std::shared_ptr<void>(t, [alive](void* p) {
        // After the renderer is gone SDL has already freed its textures.
        if (auto a = alive.lock(); a && *a) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
    texture.backendOwner = this;
    texture.backendVersion = texture.version;
    texture.backendOpaque = ImageOpaque(pixels);
    texture.backendUniform = ImageUniform(pixels, texture.backendTexel);
    texture.backendSeen = Time::realtimeAsDouble();
    // SDL holds the pixels now; the source draws them again should another renderer, or this one
    // once it let its copy go, need them.
    if (texture.source) drawable_.push_back(shared);
    texture.ReleasePixels();
    return t;
}

namespace {

// A texture to draw into, in the window's own pixel format so copies to it are plain.
SDL_Texture* MakeTarget(SDL_Renderer* r, SDL_Window* window, int width, int height) {
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(r)) return nullptr;
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

}  // namespace

void* SdlRenderer::FrameTarget(int width, int height) {
    if (frame_ && frameWidth_ == width && frameHeight_ == height) return frame_;
    if (frame_) SDL_DestroyTexture(static_cast<SDL_Texture*>(frame_));
    frameValid_ = false;
    frame_ = MakeTarget(window_.renderer(), window_.window(), width, height);
    frameWidth_ = width;
    frameHeight_ = height;
    return frame_;
}

size_t SdlRenderer::LetGoOfUnseen(double seconds) {
    const double now = Time::realtimeAsDouble();
    size_t gone = 0;
    std::erase_if(drawable_, [&](const std::weak_ptr<const Texture>& held) {
        const std::shared_ptr<const Texture> t = held.lock();
        if (!t || t->backendOwner != this || !t->backendHandle) return true;
        if (now - t->backendSeen < seconds) return false;
        t->backendHandle.reset();
        t->backendOwner = nullptr;
        ++gone;
        return true;
    });
    return gone;
}

size_t SdlRenderer::UnderFor(const std::vector<ItemFootprint>& now, const Viewport& vp, bool partial) {
    // The items below the first that changed are as the kept frame shows them.
    const size_t from = SamePrefix(shown_, now);
    movingFrames_ = partial && from == movingFrom_ ? movingFrames_ + 1 : 1;
    movingFrom_ = from;
    const bool holds = !underItems_.empty() && underWidth_ == vp.windowWidth && underHeight_ == vp.windowHeight;
    if (partial && from > 0 && holds && underItems_.size() <= from &&
        SamePrefix(underItems_, now) == underItems_.size())
        return underItems_.size();
    underItems_.clear();
    // One whole redraw of the bottom items pays for itself within a few frames of a drag; a label
    // that changes now and then is not worth it.
    if (!partial || from == 0 || movingFrames_ < 3) return 0;
    SDL_Renderer* r = window_.renderer();
    if (!under_ || underWidth_ != vp.windowWidth || underHeight_ != vp.windowHeight) {
        if (under_) SDL_DestroyTexture(static_cast<SDL_Texture*>(under_));
        under_ = MakeTarget(r, window_.window(), vp.windowWidth, vp.windowHeight);
        underWidth_ = vp.windowWidth;
        underHeight_ = vp.windowHeight;
    }
    if (!under_ || SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(under_)) != 0) return 0;
    DrawRegion(ScreenRect(vp), vp, now, 0, from);
    underItems_.assign(now.begin(), now.begin() + static_cast<long>(from));
    return from;
}

void SdlRenderer::DrawRegion(const PixelRect& region, const Viewport& vp, const std::vector<ItemFootprint>& items,
                             size_t first, size_t last) {
    SDL_Renderer* r = window_.renderer();
    const PixelRect screen = ScreenRect(vp);
    const PixelRect inScreen = region.Intersect(screen);
    // Drawing starts at the topmost item that paints all of the region opaquely.
    size_t start = first;
    bool covered = false;
    for (size_t i = last; i-- > first && !inScreen.Empty();) {
        const DrawItem& item = list_.items[i];
        if (items[i].box.Intersect(inScreen).Empty()) continue;
        bool opaque = !item.texture;
        if (item.texture && item.color.a >= 1.0f && item.vertexCount == 6 && TextureFor(item.texture))
            opaque = item.texture->backendOpaque;
        if (OpaqueRect(list_, item, vp, opaque).Contains(inScreen)) {
            start = i;
            covered = true;
            break;
        }
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
    SDL_RenderSetClipRect(r, &whole);
    if (first == 0 && !screen.Contains(region)) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRect(r, &whole);
    }
    if (first == 0 && !covered && !inScreen.Empty()) {
        const Color cc = list_.clearColor;
        const SDL_Rect fill{inScreen.x0, inScreen.y0, inScreen.x1 - inScreen.x0, inScreen.y1 - inScreen.y0};
        SDL_SetRenderDrawColor(r, ToByte(cc.r), ToByte(cc.g), ToByte(cc.b), 255);
        SDL_RenderFillRect(r, &fill);
    }
    if (inScreen.Empty()) return;

    std::vector<SDL_Vertex>& verts = scratch_;
    for (size_t n = start; n < last; ++n) {
        const DrawItem& item = list_.items[n];
        if (item.vertexCount == 0 || item.color.a <= 0.0f) continue;
        const PixelRect clip = items[n].box.Intersect(inScreen).Empty() ? PixelRect{} : ClipRect(item, vp).Intersect(inScreen);
        if (clip.Empty()) continue;
        const SDL_Rect c{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
        SDL_RenderSetClipRect(r, &c);
        const SDL_Color col{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
        verts.resize(item.vertexCount);
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const DrawVertex& v = list_.vertices[item.firstVertex + i];
            verts[i] = SDL_Vertex{{vp.ViewToPixelX(v.x), vp.ViewToPixelY(v.y)}, col, {v.u, v.v}};
        }
        auto* tex = item.texture ? static_cast<SDL_Texture*>(TextureFor(item.texture)) : nullptr;
        // What paints opaquely need not read what lies beneath: the same pixels, less work.
        const bool opaque = col.a == 255 && (tex ? item.texture->backendOpaque : true);
        const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (tex) SDL_SetTextureBlendMode(tex, mode);
        else SDL_SetRenderDrawBlendMode(r, mode);
        if (software_) DrawSoftware(tex, item.texture.get(), col, c);
        else SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }
}

void SdlRenderer::DrawSoftware(void* texture, const Texture* source, const SDL_Color& color, const SDL_Rect& clip) {
    // Rectangles are drawn as SDL's copies and fills. SDL stretches a copy the clip cuts from the
    // part the clip leaves, which moves its texels, so a partly redrawn frame would not match the
    // whole one: such a copy is stretched whole into a picture of its own first. Other shapes are
    // SDL's triangles.
    SDL_Renderer* r = window_.renderer();
    auto* tex = static_cast<SDL_Texture*>(texture);
    const std::vector<SDL_Vertex>& verts = scratch_;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (tex) SDL_GetTextureBlendMode(tex, &mode);
    // A picture of one colour, or none, stretched anywhere is that colour: a fill.
    const bool uniform = !tex || source->backendUniform;
    const uint32_t texel = tex ? source->backendTexel : 0xFFFFFFFFu;
    const auto times = [](uint32_t texelByte, Uint8 tint) {
        return static_cast<Uint8>((texelByte * tint + 127) / 255);
    };
    const SDL_Color fill{times(texel & 0xFF, color.r), times(texel >> 8 & 0xFF, color.g),
                         times(texel >> 16 & 0xFF, color.b), times(texel >> 24, color.a)};
    size_t pending = 0;  // the first vertex not drawn yet
    for (size_t q = 0; q + 6 <= verts.size(); q += 6) {
        const std::optional<QuadCopy> quad =
            AsQuadCopy(&verts[q], tex ? source->width() : 1, tex ? source->height() : 1);
        if (!quad || (!tex && !quad->upright)) continue;
        if (q > pending) SDL_RenderGeometry(r, tex, &verts[pending], static_cast<int>(q - pending), nullptr, 0);
        pending = q + 6;
        if (uniform && quad->upright) {
            SDL_SetRenderDrawBlendMode(r, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, fill.a);
            SDL_RenderFillRect(r, &quad->pixels);
            continue;
        }
        const auto flip = static_cast<SDL_RendererFlip>(quad->flip);
        const SDL_Rect& px = quad->pixels;
        const bool scaled = quad->src.w != px.w || quad->src.h != px.h;
        const bool cut = px.x < clip.x || px.y < clip.y || px.x + px.w > clip.x + clip.w || px.y + px.h > clip.y + clip.h;
        if (quad->upright && quad->flip == SDL_FLIP_NONE && scaled && cut) {
            SDL_Texture* whole = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                   quad->pixels.w, quad->pixels.h);
            SDL_Texture* target = SDL_GetRenderTarget(r);
            if (whole && SDL_SetRenderTarget(r, whole) == 0) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(r, tex, &quad->src, nullptr);
                SDL_SetTextureBlendMode(tex, mode);
                SDL_SetRenderTarget(r, target);
                SDL_RenderSetClipRect(r, &clip);
                SDL_SetTextureBlendMode(whole, mode);
                SDL_SetTextureColorMod(whole, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(whole, color.a);
                SDL_RenderCopy(r, whole, nullptr, &quad->pixels);
            }
            if (whole) SDL_DestroyTexture(whole);
            continue;
        }
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        if (quad->upright && quad->flip == SDL_FLIP_NONE) SDL_RenderCopy(r, tex, &quad->src, &quad->pixels);
        else if (quad->upright) SDL_RenderCopyEx(r, tex, &quad->src, &quad->pixels, 0, nullptr, flip);
        else SDL_RenderCopyExF(r, tex, &quad->src, &quad->dst, quad->degrees, nullptr, flip);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    if (verts.size() > pending)
        SDL_RenderGeometry(r, tex, &verts[pending], static_cast<int>(verts.size() - pending), nullptr, 0);
}

void SdlRenderer::Render(App&) {
    SDL_Renderer* r = window_.renderer();
    int ow = 0, oh = 0;
    window_.OutputSize(ow, oh);
    const Viewport vp = Viewport::Fit(ow, oh);
    BuildDrawList(list_, vp.scale);
    // What the frame shows is seen, drawn again or not; what went unseen long enough is let go.
    const double seen = Time::realtimeAsDouble();
    for (const DrawItem& item : list_.items)
        if (item.texture && item.texture->backendOwner == this) item.texture->backendSeen = seen;
    if (seen - lastLook_ >= 1.0) {
        lastLook_ = seen;
#if defined(__GLIBC__)
        // Pictures come and go in many sizes; the heap's free pages between them go back too.
        if (LetGoOfUnseen(kUnseenSeconds) > 0) malloc_trim(0);
#else
        LetGoOfUnseen(kUnseenSeconds);
#endif
    }
    std::vector<ItemFootprint> now = Footprints(list_, vp);
    Fnv1a print;
    print.Value(list_.clearColor);
    print.Words(now.data(), now.size() * sizeof(ItemFootprint));
    const bool invalid = window_.TakeInvalid();
    changed_ = invalid || print.h != shownHash_ || ow != shownWidth_ || oh != shownHeight_;
    if (!changed_) return;
    shownHash_ = print.h;

    // SDL's software renderer draws into the window's own surface, which keeps its pixels from one
    // frame to the next; a GPU renderer's back buffer is lost at each present.
    auto* frame = software_ ? nullptr : static_cast<SDL_Texture*>(FrameTarget(ow, oh));
    const bool kept = software_ || frame;
    const PixelRect whole{0, 0, ow, oh};
    std::vector<PixelRect> damage;
    const Color cc = list_.clearColor;
    const bool sameClear = cc.r == shownClear_.r && cc.g == shownClear_.g && cc.b == shownClear_.b;
    if (kept && frameValid_ && !invalid && sameClear && ow == shownWidth_ && oh == shownHeight_) {
        damage = Damage(shown_, now, ScreenRect(vp));
        long long area = 0;
        for (const PixelRect& d : damage) area += d.Area();
        // Most of the window: one pass over all of it costs less than many.
        if (area * 10 > whole.Area() * 7) damage = {whole};
    } else {
        damage = {whole};
    }
    shownWidth_ = ow;
    shownHeight_ = oh;
    const bool partial = !(damage.size() == 1 && damage[0] == whole);
    const size_t under = kept ? UnderFor(now, vp, partial) : 0;
    SDL_SetRenderTarget(r, frame);
    for (const PixelRect& d : damage) {
        if (under > 0) {
            const SDL_Rect rect{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
            SDL_RenderSetClipRect(r, &rect);
            SDL_RenderCopy(r, static_cast<SDL_Texture*>(under_), &rect, &rect);
        }
        DrawRegion(d, vp, now, under, now.size());
    }
    bool presented = false;
    if (frame) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, frame, nullptr, nullptr);
    } else {
        SDL_RenderSetClipRect(r, nullptr);
        if (software_ && partial) {
            // Only the redrawn rectangles go to the display.
            std::vector<SDL_Rect> rects;
            for (const PixelRect& d : damage) rects.push_back({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
            presented = SDL_RenderFlush(r) == 0 &&
                        SDL_UpdateWindowSurfaceRects(window_.window(), rects.data(), static_cast<int>(rects.size())) == 0;
        }
    }
    if (!presented) SDL_RenderPresent(r);
    shown_ = std::move(now);
    shownClear_ = cc;
    lastDamage_ = std::move(damage);
    lastUnder_ = under;
    frameValid_ = kept;
}

}  // namespace engine
