// Card faces: a blank card drawn once, pip stamps drawn once per suit and size, glyph masks drawn
// once per rank; each face is then a copy plus a handful of stamps. Every face is symmetric under
// a half turn about its centre, as printed cards are, so the lower half reuses turned stamps.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/art/CardArt.h"
#include "app/art/Glyphs.h"
#include "app/art/Suits.h"

namespace art {

namespace {

constexpr engine::Color kFace = Hex(0xFBFAF6);
constexpr engine::Color kBorder = Hex(0xBDBDB5);

// Layout of one face set, in reference pixels of a 136x190 card.
struct FaceStyle {
    const char* name;
    std::array<engine::Color, 4> ink;  // by suit
    int rankPx;        // rank font size
    float rankMaxW;    // wider ranks ("10") are narrowed to this
    float colX;        // centre of the index column
    float rankTop;     // top of the rank ink
    float indexGap;    // between rank and index pip
    float indexPip;    // index pip height
    float pipDx;       // pip columns sit at centre +- this
    float pipTop;      // centre of the top pip row
    float pipSize;     // body pip height
    float acePip;      // the ace's single pip
    float panelInset;  // picture panel's left/right edge from the card edge
    int letterPx;      // picture letter font size
};

constexpr engine::Color kRed = Hex(0xC8102E);
constexpr engine::Color kBlack = Hex(0x1B1B1F);

const std::array<FaceStyle, 2> kStyles = {{
    {"Classic", {kRed, kBlack, kRed, kBlack}, 38, 26, 16, 9, 5, 20, 24, 43, 25, 66, 35, 50},
    {"Large index",
     {Hex(0xC8102E), Hex(0x2E7D32), Hex(0x1565C0), Hex(0x1B1B1F)},
     50, 33, 20, 7, 4, 23, 20, 47, 21, 58, 41, 46},
}};

const FaceStyle& StyleOf(int faceSet) {
    return kStyles[(faceSet >= 0 && faceSet < static_cast<int>(kStyles.size())) ? faceSet : 0];
}

const char* kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Pip centres for A..10 as (column -1/0/1, row 0..1 from top row to bottom row).
struct Pip {
    float col, row;
};
const std::vector<Pip>& PipLayout(int value) {
    static const std::array<std::vector<Pip>, 10> layouts = {{
        {{0, 0.5f}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {0, 0.5f}, {0, 1}},
        {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.5f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.75f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 1 / 3.0f}, {1, 1 / 3.0f}, {0, 0.5f}, {-1, 2 / 3.0f}, {1, 2 / 3.0f}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 1 / 6.0f}, {-1, 1 / 3.0f}, {1, 1 / 3.0f}, {-1, 2 / 3.0f}, {1, 2 / 3.0f}, {0, 5 / 6.0f},
         {-1, 1}, {1, 1}},
    }};
    return layouts[std::clamp(value, 0, 9)];
}

// A pip stamp and its half turn, for the lower half of a card.
struct Stamp {
    Mask up, turned;
    explicit Stamp(Mask m = {}) : up(std::move(m)), turned(Rotated180(up)) {}
};

class FacePainter {
public:
    FacePainter(int faceSet, float scale)
        : style_(StyleOf(faceSet)), s_(scale), w_(CardPixelsW(scale)), h_(CardPixelsH(scale)) {
        blank_ = engine::Image(w_, h_);
        const float r = 0.08f * w_;
        Path outer;
        outer.RoundRect(0, 0, static_cast<float>(w_), static_cast<float>(h_), r);
        Fill(blank_, outer, kBorder);
        Path inner;
        const float bw = std::max(1.0f, std::round(s_));
        inner.RoundRect(bw, bw, w_ - 2 * bw, h_ - 2 * bw, r - bw);
        Fill(blank_, inner, kFace);

        for (int suit = 0; suit < 4; ++suit) {
            indexPip_[suit] = SuitStamp(suit, style_.indexPip * s_);
            bodyPip_[suit] = Stamp(SuitStamp(suit, style_.pipSize * s_));
            acePip_[suit] = Stamp(SuitStamp(suit, style_.acePip * s_));
            smallPip_[suit] = Stamp(SuitStamp(suit, 13 * s_));
        }
        const int px = std::max(1, static_cast<int>(std::lround(style_.rankPx * s_)));
        capHeight_ = TextMask("K", px).h;
        for (int v = 0; v < 13; ++v) rank_[v] = RankMask(v, px);
        const int letterPx = std::max(1, static_cast<int>(std::lround(style_.letterPx * s_)));
        letterCap_ = TextMask("K", letterPx).h;
        for (int v = 10; v < 13; ++v) letter_[v - 10] = CapHighGlyph(kRanks[v], letterPx);
    }

    engine::Image Face(int suit, int value) {
        suit = std::clamp(suit, 0, 3);
        value = std::clamp(value, 0, 12);
        const engine::Color ink = style_.ink[suit];
        engine::Image img;
        if (value >= 10) {
            img = Picture(suit, value, ink);
        } else {
            img = blank_;
        }
        DrawIndex(img, suit, value, ink);
        if (value == 0) {
            StampAt(img, acePip_[suit], 0, 0, ink);
        } else if (value < 10) {
            const float rowSpan = (kCardHeight / 2.0f - style_.pipTop) * 2.0f;
            for (const Pip& p : PipLayout(value)) {
                const float dy = -kCardHeight / 2.0f + style_.pipTop + p.row * rowSpan;
                StampAt(img, bodyPip_[suit], p.col * style_.pipDx, dy, ink);
            }
        }
        return img;
    }

private:
    // A letter's ink fitted to the cap height: DejaVu's "J" dips below the baseline, which
    // would run into the pip under the index and the rule across the picture panel.
    static Mask CapHighGlyph(const char* text, int px) {
        Mask m = TextMask(text, px);
        if (text[0] != 'J') return m;
        const int cap = TextMask("K", px).h;
        if (m.h > cap && cap > 0) m = Resampled(m, std::max(1, m.w * cap / m.h), cap);
        return m;
    }

    Mask RankMask(int value, int px) const {
        Mask m;
        if (value == 9) {
            // "10" set tight: the two digits with a small gap, narrower than the font sets them.
            const Mask one = TextMask("1", px), zero = TextMask("0", px);
            const int gap = std::max(1, static_cast<int>(std::lround(1.5f * s_)));
            m.w = one.w + gap + zero.w;
            m.h = std::max(one.h, zero.h);
            m.a.assign(static_cast<size_t>(m.w) * m.h, 0);
            for (int j = 0; j < one.h; ++j)
                for (int i = 0; i < one.w; ++i) m.a[static_cast<size_t>(j) * m.w + i] = one.At(i, j);
            for (int j = 0; j < zero.h; ++j)
                for (int i = 0; i < zero.w; ++i)
                    m.a[static_cast<size_t>(j) * m.w + one.w + gap + i] = zero.At(i, j);
        } else {
            m = CapHighGlyph(kRanks[value], px);
        }
        const int maxW = static_cast<int>(std::lround(style_.rankMaxW * s_));
        if (m.w > maxW) m = Resampled(m, maxW, m.h);
        return m;
    }

    // Draws `m` with its box's top-left at (x, y) and its half turn at the mirrored spot.
    void MaskPair(engine::Image& img, const Mask& m, int x, int y, const engine::Color& c) const {
        FillMask(img, m, c, x, y);
        const Mask turned = Rotated180(m);
        FillMask(img, turned, c, w_ - x - m.w, h_ - y - m.h);
    }

    // A stamp centred at (dx, dy) reference pixels from the card centre; in the lower half of the
    // card the stamp is turned. A centre-row pip stays upright.
    void StampAt(engine::Image& img, const Stamp& stamp, float dx, float dy, const engine::Color& c) const {
        const bool lower = dy > 0.01f;
        const float ux = lower ? -dx : dx, uy = lower ? -dy : dy;
        int cx = static_cast<int>(std::lround(w_ * 0.5f + ux * s_));
        int cy = static_cast<int>(std::lround(h_ * 0.5f + uy * s_));
        if (lower) {
            cx = w_ - cx;
            cy = h_ - cy;
        }
        const Mask& m = lower ? stamp.turned : stamp.up;
        FillMask(img, m, c, cx - m.w / 2, cy - m.h / 2);
    }

    // The index in all four corners, upright at the top: whichever side of a card a fan leaves
    // showing (the waste fans the other way in left-hand play), it reads rank and suit.
    void DrawIndex(engine::Image& img, int suit, int value, const engine::Color& ink) const {
        const Mask& rank = rank_[value];
        const Mask& pip = indexPip_[suit];
        const int ry = static_cast<int>(std::lround(style_.rankTop * s_));
        const float pipCy = ry + capHeight_ + style_.indexGap * s_ + style_.indexPip * s_ * 0.5f;
        const int py = static_cast<int>(std::lround(pipCy)) - pip.h / 2;
        const int rx = static_cast<int>(std::lround(style_.colX * s_ - rank.w * 0.5f));
        const int px = static_cast<int>(std::lround(style_.colX * s_)) - pip.w / 2;
        // Left column, and the right one at the mirrored place, each with its half turn below.
        MaskPair(img, rank, rx, ry, ink);
        MaskPair(img, pip, px, py, ink);
        MaskPair(img, rank, w_ - rx - rank.w, ry, ink);
        MaskPair(img, pip, w_ - px - pip.w, py, ink);
    }

    // J, Q, K: a framed panel with a crown-like motif, the letter and two small pips; the lower
    // half is the upper half turned.
    engine::Image Picture(int suit, int value, const engine::Color& ink) {
        if (pictureBase_[suit].Empty()) {
            pictureBase_[suit] = blank_;
            DrawPanel(pictureBase_[suit], suit, ink);
        }
        engine::Image img = pictureBase_[suit];
        const float s = s_;
        const float W = static_cast<float>(w_), H = static_cast<float>(h_);
        const float top = std::round(10 * s);
        const float cx = W * 0.5f;
        const float crownBase = top + 34 * s;
        for (int half = 0; half < 2; ++half) {
            Path motif(half == 0 ? Affine{} : Affine::Rotate180(W * 0.5f, H * 0.5f));
            Path jewels(motif.Transform());
            Crown(motif, jewels, value, cx, crownBase, s);
            Fill(img, motif, ink);
            Fill(img, jewels, kFace);
        }
        // The letter, centred under the crown.
        const Mask& letter = letter_[value - 10];
        const float spaceTop = crownBase + 3 * s, spaceBottom = H * 0.5f - 9 * s;
        const int lx = static_cast<int>(std::lround(cx - letter.w * 0.5f));
        const int ly = static_cast<int>(std::lround((spaceTop + spaceBottom) * 0.5f - letterCap_ * 0.5f));
        MaskPair(img, letter, lx, ly, ink);
        return img;
    }

    // What the three pictures of a suit share: panel, frame, middle rule and the corner pips.
    void DrawPanel(engine::Image& img, int suit, const engine::Color& ink) const {
        const float s = s_;
        const float W = static_cast<float>(w_), H = static_cast<float>(h_);
        const float left = std::round(style_.panelInset * s), right = W - left;
        const float top = std::round(10 * s), bottom = H - top;
        const float pw = right - left, ph = bottom - top;
        const engine::Color tint = Mix(kFace, ink, 0.07f);

        // Panel: tinted fill with a faint lattice, a 2 px frame and a hairline inside it.
        Path panel;
        panel.RoundRect(left, top, pw, ph, 5 * s);
        const Mask panelMask = Rasterize(panel, w_, h_);
        const float period = 9 * s;
        const engine::Color lattice = Mix(tint, ink, 0.10f);
        FillMaskPaint(img, panelMask, [&](float x, float y) {
            const float u = (x - W * 0.5f + y - H * 0.5f) / period;
            const float v = (x - W * 0.5f - (y - H * 0.5f)) / period;
            const float du = std::fabs(u - std::round(u)) * period;
            const float dv = std::fabs(v - std::round(v)) * period;
            const float line = Clamp01(0.5f * s + 0.5f - std::min(du, dv) / 1.41421f);
            return Mix(tint, lattice, line);
        });
        Path frame;
        frame.RoundRect(left, top, pw, ph, 5 * s);
        frame.Hole();
        frame.RoundRect(left + 2 * s, top + 2 * s, pw - 4 * s, ph - 4 * s, 3 * s);
        const float in = 4.5f * s;
        frame.RoundRect(left + in, top + in, pw - 2 * in, ph - 2 * in, 2 * s);
        frame.Hole();
        frame.RoundRect(left + in + s, top + in + s, pw - 2 * in - 2 * s, ph - 2 * in - 2 * s, 1.5f * s);
        Fill(img, frame, ink);

        // Middle: a rule across the panel with a lozenge on the centre.
        Path middle;
        middle.Rect(left + in, H * 0.5f - 0.75f * s, pw - 2 * in, 1.5f * s);
        const float lz = 7 * s;
        middle.Polygon({{W * 0.5f, H * 0.5f - lz}, {W * 0.5f + lz * 0.8f, H * 0.5f},
                        {W * 0.5f, H * 0.5f + lz}, {W * 0.5f - lz * 0.8f, H * 0.5f}});
        Fill(img, middle, ink);
        Path gem;
        gem.Circle(W * 0.5f, H * 0.5f, 2.2f * s);
        Fill(img, gem, kFace);

        // Small pips flanking the crown.
        const Stamp& pip = smallPip_[suit];
        const float pipY = top + 19 * s;
        for (float side : {-1.0f, 1.0f}) {
            const float dx = side * (pw * 0.5f - 11 * s) / s, dy = (pipY - H * 0.5f) / s;
            StampAt(img, pip, dx, dy, ink);
            StampAt(img, pip, -dx, -dy, ink);
        }
    }

    // A crown whose base line is at y = base: K three points with balls, Q five small arches,
    // J a cap with a lozenge finial.
    static void Crown(Path& p, Path& jewels, int value, float cx, float base, float s) {
        const float hw = 17 * s;  // half width
        const float band = 5 * s;
        p.RoundRect(cx - hw, base - band, 2 * hw, band, 1.5f * s);
        if (value == 12) {
            const float tipY = base - band - 15 * s, valleyY = base - band - 5 * s;
            p.Polygon({{cx - hw, base - band + 0.5f * s},
                       {cx - hw - 1 * s, tipY + 3 * s},
                       {cx - hw * 0.5f, valleyY},
                       {cx, tipY},
                       {cx + hw * 0.5f, valleyY},
                       {cx + hw + 1 * s, tipY + 3 * s},
                       {cx + hw, base - band + 0.5f * s}});
            p.Circle(cx, tipY - 1.5f * s, 3 * s);
            p.Circle(cx - hw - 1 * s, tipY + 1.5f * s, 2.6f * s);
            p.Circle(cx + hw + 1 * s, tipY + 1.5f * s, 2.6f * s);
            for (int k = -1; k <= 1; ++k) jewels.Circle(cx + k * hw * 0.62f, base - band * 0.5f, 1.3f * s);
        } else if (value == 11) {
            const float archTop = base - band - 10 * s;
            for (int k = -2; k <= 2; ++k) {
                const float x = cx + k * hw * 0.42f;
                p.Polygon({{x - 3.6f * s, base - band + 0.5f * s}, {x, archTop + 2 * s}, {x + 3.6f * s, base - band + 0.5f * s}});
                p.Circle(x, archTop, 2.3f * s);
            }
            p.Circle(cx, base - band - 15 * s, 2.6f * s);
            p.Bar({cx, base - band - 13 * s}, {cx, archTop}, 1.6f * s);
            for (int k = -1; k <= 1; k += 2) jewels.Circle(cx + k * hw * 0.5f, base - band * 0.5f, 1.2f * s);
            jewels.Circle(cx, base - band * 0.5f, 1.5f * s);
        } else {
            // Cap: a dome over the band.
            const float domeTop = base - band - 9 * s;
            p.MoveTo(cx - hw * 0.85f, base - band + 0.5f * s);
            p.CubicTo(cx - hw * 0.8f, domeTop, cx + hw * 0.8f, domeTop, cx + hw * 0.85f, base - band + 0.5f * s);
            p.Close();
            const float fy = domeTop - 5 * s;  // finial: a lozenge on a short stalk
            p.Bar({cx, domeTop + 2 * s}, {cx, fy}, 1.8f * s);
            p.Polygon({{cx, fy - 6 * s}, {cx + 3.6f * s, fy}, {cx, fy + 4 * s}, {cx - 3.6f * s, fy}});
            p.Circle(cx - hw * 0.85f, base - band - 1.5f * s, 2.4f * s);
            p.Circle(cx + hw * 0.85f, base - band - 1.5f * s, 2.4f * s);
            jewels.Polygon({{cx, base - band * 0.5f - 2 * s}, {cx + 2 * s, base - band * 0.5f},
                            {cx, base - band * 0.5f + 2 * s}, {cx - 2 * s, base - band * 0.5f}});
        }
    }

    const FaceStyle& style_;
    float s_;
    int w_, h_;
    engine::Image blank_;
    std::array<Mask, 4> indexPip_;
    std::array<Stamp, 4> bodyPip_, acePip_, smallPip_;
    std::array<Mask, 13> rank_;
    std::array<Mask, 3> letter_;
    std::array<engine::Image, 4> pictureBase_;
    int capHeight_ = 0, letterCap_ = 0;
};

}  // namespace

int CardPixelsW(float scale) { return std::max(1, static_cast<int>(std::lround(kCardWidth * scale))); }
int CardPixelsH(float scale) { return std::max(1, static_cast<int>(std::lround(kCardHeight * scale))); }

int FaceSetCount() { return static_cast<int>(kStyles.size()); }
const char* FaceSetName(int faceSet) { return StyleOf(faceSet).name; }

int SuitSlot(int suit) {
    static constexpr int slots[4] = {3, 1, 2, 0};  // Heart, Clover, Tile, Pike
    return slots[std::clamp(suit, 0, 3)];
}

// The order is its own inverse.
int SuitOfSlot(int slot) { return SuitSlot(slot); }

struct FaceSetPainter::Impl {
    FacePainter painter;
};

FaceSetPainter::FaceSetPainter(int faceSet, float scale)
    : impl_(std::make_unique<Impl>(Impl{FacePainter(faceSet, scale)})) {}
FaceSetPainter::~FaceSetPainter() = default;
engine::Image FaceSetPainter::Face(int suit, int value) { return impl_->painter.Face(suit, value); }

engine::Image CardFace(int faceSet, int suit, int value, float scale) {
    return FacePainter(faceSet, scale).Face(suit, value);
}

FaceSetArt FaceSet(int faceSet, float scale) {
    FacePainter painter(faceSet, scale);
    FaceSetArt out;
    out.numbers.resize(40);
    out.pictures.resize(12);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 0; value < 10; ++value) out.numbers[value * 4 + SuitSlot(suit)] = painter.Face(suit, value);
        for (int value = 10; value < 13; ++value)
            out.pictures[(value - 10) * 4 + SuitSlot(suit)] = painter.Face(suit, value);
    }
    return out;
}

}  // namespace art
