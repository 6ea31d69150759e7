/*
 * Draws the draw list into a kept texture, repainting just the rectangles that differ from the
 * last frame, and copies it to the window. Render builds and hashes the list, stops if nothing
 * changed, and otherwise compares item footprints with the previous ones to find the damage.
 * DrawRegion repaints each damaged rectangle from its lowest visible layer up, getting textures
 * through TextureFor, which uploads them on first use. Vertices pass through the shared
 * `scratch_`, which DrawTextured reads on SDL's software renderer. Without a frame texture, each
 * changed frame is drawn whole, straight to the window.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Fnv.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

// Covers what affects the picture, so equal hashes let Render skip the frame. The texture's
// version is mixed in beside its address because new content can sit behind the same pointer.
uint64_t HashOf(const DrawList& list) {
    Fnv1a f;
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

// Adding 0.5 rounds to nearest: 0.5 gives 128. The clamp comes before the cast, so 1.0 (255.5)
// stays at 255 and negative values become 0.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// A textured quad as DrawBuilder::Quad lays it out (lower-left a, lower-right b, upper-right c,
// upper-left d as triangles a-b-c, a-c-d), turned by an angle: what SDL_RenderCopyEx draws.
struct TurnedQuad {
    SDL_Rect src;
    SDL_FRect dst;  // the quad before it is turned about its centre
    double degrees = 0;  // clockwise on screen
    int flip = SDL_FLIP_NONE;
};

// The quad at `v` (six vertices) when it is a turned rectangle showing an upright region of the
// texture; nothing when it is upright (SDL draws those as rectangles itself) or not a rectangle.
std::optional<TurnedQuad> AsTurnedQuad(const SDL_Vertex* v, int texWidth, int texHeight) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    const auto same = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return p.position.x == q.position.x && p.position.y == q.position.y && p.tex_coord.x == q.tex_coord.x &&
               p.tex_coord.y == q.tex_coord.y;
    };
    // The six vertices must run a, b, c, a, c, d; other triangle pairs stay geometry.
    if (!same(v[3], a) || !same(v[4], c)) return std::nullopt;
    // Each side must keep one u and the top and bottom edges one v, since a copy can take only an
    // upright source rectangle.
    if (a.tex_coord.x != d.tex_coord.x || b.tex_coord.x != c.tex_coord.x || a.tex_coord.y != b.tex_coord.y ||
        c.tex_coord.y != d.tex_coord.y)
        return std::nullopt;
    const float ux = b.position.x - a.position.x, uy = b.position.y - a.position.y;  // along the bottom
    const float vx = d.position.x - a.position.x, vy = d.position.y - a.position.y;  // up the left side
    const float width = std::hypot(ux, uy), height = std::hypot(vx, vy);
    if (width < 0.5f || height < 0.5f) return std::nullopt;
    // Upright quads, and quads turned by a few hundredths of a degree, are SDL's own rectangles.
    if (std::fabs(uy) < 0.01f || std::fabs(ux) < 0.01f) return std::nullopt;
    // The dot product over both lengths is the cosine of the corner, so 0.01 allows about 0.6
    // degrees away from square.
    if (std::fabs(ux * vx + uy * vy) > 0.01f * width * height) return std::nullopt;  // not square-cornered
    // In a parallelogram both diagonals share a midpoint, so a + c equals b + d; half a pixel of
    // difference is tolerated.
    if (std::fabs(a.position.x + c.position.x - b.position.x - d.position.x) > 0.5f ||
        std::fabs(a.position.y + c.position.y - b.position.y - d.position.y) > 0.5f)
        return std::nullopt;
    TurnedQuad q;
    const float u0 = std::min(a.tex_coord.x, b.tex_coord.x), u1 = std::max(a.tex_coord.x, b.tex_coord.x);
    const float v0 = std::min(c.tex_coord.y, a.tex_coord.y), v1 = std::max(c.tex_coord.y, a.tex_coord.y);
    // Texture coordinates become whole texels: u from 0.25 to 0.5 on a 128 wide texture gives x 32
    // to 64.
    const int x0 = static_cast<int>(std::lround(u0 * texWidth)), x1 = static_cast<int>(std::lround(u1 * texWidth));
    const int y0 = static_cast<int>(std::lround(v0 * texHeight)), y1 = static_cast<int>(std::lround(v1 * texHeight));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    q.src = {x0, y0, x1 - x0, y1 - y0};
    // SDL turns the copy about the centre of its destination, so the unturned rectangle is placed
    // around the quad's own centre.
    const float cx = (a.position.x + c.position.x) * 0.5f, cy = (a.position.y + c.position.y) * 0.5f;
    q.dst = {cx - width * 0.5f, cy - height * 0.5f, width, height};
    // With y down, a positive angle is clockwise, as SDL expects: a bottom edge running (10, 10)
    // gives 45 degrees.
    q.degrees = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    // Upright, the left side runs up the screen (y down); running down, the picture is mirrored.
    const bool mirroredOnScreen = ux * vy - uy * vx > 0.0f;
    const bool flipU = a.tex_coord.x > b.tex_coord.x;
    // Texture rows upside down and a quad mirrored on screen each call for a vertical flip;
    // together they cancel out.
    const bool flipV = (c.tex_coord.y > a.tex_coord.y) != mirroredOnScreen;
    q.flip = (flipU ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    return q;
}

}  // namespace

// If there is no renderer or the query fails, `software_` stays false and textured items are drawn
// as geometry.
SdlRenderer::SdlRenderer(SdlWindow& window) : window_(window) {
    SDL_RendererInfo info{};
    software_ = window_.renderer() && SDL_GetRendererInfo(window_.renderer(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Texture handles may outlive this object. Clearing the flag first makes their deleters leave
// SDL's textures alone, while the frame texture has no such handle and is destroyed here.
SdlRenderer::~SdlRenderer() {
    *alive_ = false;
    if (frame_) SDL_DestroyTexture(static_cast<SDL_Texture*>(frame_));
}

// Returns the cached SDL texture while owner and version still match, otherwise uploads the pixels
// anew. Null means an empty image or a failed creation, and DrawRegion then paints the item in its
// plain colour.
void* SdlRenderer::TextureFor(const Texture& texture) {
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
    // The deleter holds a weak pointer to the flag rather than the renderer, so it can run after
    // the renderer is destroyed.
    std::weak_ptr<bool> alive = alive_;
    texture.backendHandle = std::shared_ptr<void>(t, [alive](void* p) {
        // After the renderer is gone SDL has already freed its textures.
        if (auto a = alive.lock(); a && *a) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
    texture.backendOwner = this;
    texture.backendVersion = texture.version;
    // Opacity has to be worked out while the pixels are still held, before they are released
    // below.
    texture.backendOpaque = ImageOpaque(pixels);
    // SDL holds the pixels now; the source draws them again should another renderer need them.
    texture.ReleasePixels();
    return t;
}

// A new size discards the kept picture and clears `frameValid_`, which makes Render repaint
// everything. On null, Render draws directly to the window.
void* SdlRenderer::FrameTarget(int width, int height) {
    SDL_Renderer* r = window_.renderer();
    if (frame_ && frameWidth_ == width && frameHeight_ == height) return frame_;
    if (frame_) SDL_DestroyTexture(static_cast<SDL_Texture*>(frame_));
    frame_ = nullptr;
    frameValid_ = false;
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(r)) return nullptr;
    // The window's own format spares a conversion in the final copy; unknown or palette formats
    // fall back to ARGB8888, which is also the second try if creation fails.
    Uint32 format = window_.window() ? SDL_GetWindowPixelFormat(window_.window()) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    // The final copy replaces the window's pixels one for one, so it needs neither blending nor
    // filtering.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    frame_ = t;
    frameWidth_ = width;
    frameHeight_ = height;
    return frame_;
}

// Rebuilds the region from an opaque base, so translucent items blend over fresh pixels and not
// over their own earlier result.
void SdlRenderer::DrawRegion(const PixelRect& region, const Viewport& vp, const std::vector<ItemFootprint>& items) {
    SDL_Renderer* r = window_.renderer();
    const PixelRect screen = ScreenRect(vp);
    const PixelRect inScreen = region.Intersect(screen);
    // Drawing starts at the topmost item that paints all of the region opaquely.
    size_t start = 0;
    bool covered = false;
    // Walks from the top item down; with three items it visits 2, 1, 0, the test coming before
    // each decrement so that the unsigned index is not used after wrapping.
    for (size_t i = list_.items.size(); i-- > 0 && !inScreen.Empty();) {
        const DrawItem& item = list_.items[i];
        if (items[i].box.Intersect(inScreen).Empty()) continue;
        bool opaque = !item.texture;
        // TextureFor must run before `backendOpaque` is read, because the upload sets it.
        if (item.texture && item.color.a >= 1.0f && item.vertexCount == 6 && TextureFor(*item.texture))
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
    // Whatever part of the region lies outside the screen rectangle stays black; a region entirely
    // outside is finished after this fill.
    if (!screen.Contains(region)) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRect(r, &whole);
    }
    if (!covered && !inScreen.Empty()) {
        const Color cc = list_.clearColor;
        const SDL_Rect fill{inScreen.x0, inScreen.y0, inScreen.x1 - inScreen.x0, inScreen.y1 - inScreen.y0};
        SDL_SetRenderDrawColor(r, ToByte(cc.r), ToByte(cc.g), ToByte(cc.b), 255);
        SDL_RenderFillRect(r, &fill);
    }
    if (inScreen.Empty()) return;

    std::vector<SDL_Vertex>& verts = scratch_;
    for (size_t n = start; n < list_.items.size(); ++n) {
        const DrawItem& item = list_.items[n];
        if (item.vertexCount == 0 || item.color.a <= 0.0f) continue;
        // The footprint test drops items that miss the region before their clip is worked out or
        // their vertices are converted.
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
        auto* tex = item.texture ? static_cast<SDL_Texture*>(TextureFor(*item.texture)) : nullptr;
        // What paints opaquely need not read what lies beneath: the same pixels, less work.
        const bool opaque = col.a == 255 && (tex ? item.texture->backendOpaque : true);
        const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        // Blend mode is lasting state, kept on the texture or, for untextured geometry, on the
        // renderer, so it is set for each item.
        if (tex) SDL_SetTextureBlendMode(tex, mode);
        else SDL_SetRenderDrawBlendMode(r, mode);
        if (software_ && tex) DrawTextured(tex, *item.texture, col);
        else SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }
}

void SdlRenderer::DrawTextured(void* texture, const Texture& source, const SDL_Color& color) {
    // SDL's software renderer draws a turned quad's triangles unfiltered, with stepped edges; as a
    // turned copy of its region it is filtered like an upright one. Everything else is geometry.
    SDL_Renderer* r = window_.renderer();
    auto* tex = static_cast<SDL_Texture*>(texture);
    const std::vector<SDL_Vertex>& verts = scratch_;
    // Plain quads collect until a turned one appears and are flushed before it, which keeps the
    // drawing order. With 18 vertices and the middle quad turned, 0 to 5 go as geometry, 6 to 11
    // as a copy and 12 to 17 in the last call.
    size_t pending = 0;  // the first vertex not drawn yet
    for (size_t q = 0; q + 6 <= verts.size(); q += 6) {
        const std::optional<TurnedQuad> turned = AsTurnedQuad(&verts[q], source.width(), source.height());
        if (!turned) continue;
        if (q > pending) SDL_RenderGeometry(r, tex, &verts[pending], static_cast<int>(q - pending), nullptr, 0);
        pending = q + 6;
        // A copy has no vertex colours, so the tint goes through the texture's modulation and is
        // set back to white afterwards, as other items may share the texture.
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_RenderCopyExF(r, tex, &turned->src, &turned->dst, turned->degrees, nullptr,
                          static_cast<SDL_RendererFlip>(turned->flip));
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
    const uint64_t hash = HashOf(list_);
    const bool invalid = window_.TakeInvalid();
    changed_ = invalid || hash != shownHash_ || ow != shownWidth_ || oh != shownHeight_;
    if (!changed_) return;
    shownHash_ = hash;
    shownWidth_ = ow;
    shownHeight_ = oh;

    std::vector<ItemFootprint> now = Footprints(list_, vp);
    // Must come before `frameValid_` is tested below, since a size change clears it here.
    auto* frame = static_cast<SDL_Texture*>(FrameTarget(ow, oh));
    const PixelRect whole{0, 0, ow, oh};
    std::vector<PixelRect> damage;
    const Color cc = list_.clearColor;
    // Alpha is left out because the clear fill is written fully opaque.
    const bool sameClear = cc.r == shownClear_.r && cc.g == shownClear_.g && cc.b == shownClear_.b;
    // Old pixels can be reused only if they exist, the window was not invalidated and the
    // background is the same; otherwise everything is repainted.
    if (frame && frameValid_ && !invalid && sameClear) {
        damage = Damage(shown_, now, ScreenRect(vp));
        // The test below is the integer form of more than 70 percent: in an 800 by 500 window,
        // damage above 280000 of the 400000 pixels becomes one full pass.
        long long area = 0;
        for (const PixelRect& d : damage) area += d.Area();
        // Most of the window: one pass over all of it costs less than many.
        if (area * 10 > whole.Area() * 7) damage = {whole};
    } else {
        damage = {whole};
    }
    if (frame) SDL_SetRenderTarget(r, frame);
    for (const PixelRect& d : damage) DrawRegion(d, vp, now);
    if (frame) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, frame, nullptr, nullptr);
    } else {
        // DrawRegion leaves the last item's clip set, so it is lifted here.
        SDL_RenderSetClipRect(r, nullptr);
    }
    SDL_RenderPresent(r);
    // Stored after drawing, as the next changed frame is compared with what was really painted.
    shown_ = std::move(now);
    shownClear_ = cc;
    lastDamage_ = std::move(damage);
    frameValid_ = frame != nullptr;
}

}  // namespace engine
