#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Viewport.h"

using namespace engine;

// The window backend on SDL's dummy video driver: no display needed.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // SDL reads this variable when its video part starts, so it must be set before the window
        // opens; the 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = SdlWindow::Open({}, &error);
        // A skip here keeps the test body from running, so bodies use the window without a null
        // check. TearDown still runs and resets an empty pointer, which does nothing.
        if (!window) GTEST_SKIP() << error;
    }
    void TearDown() override {
        window.reset();
        // The screen size is static and would carry over into the next test of the same process.
        Screen::SetSize(540, 960);
        Log::SetEcho(true);
    }
    // SDL copies the event into its queue, so the address of this by-value parameter need not
    // outlive the call.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Held by the fixture, so an App, renderer or event source local to a test body is gone before
    // TearDown closes the window they were built on.
    std::unique_ptr<SdlWindow> window;
};

// Queues a click, text, a key and a finger, takes them all with one Poll, and reads them from
// Input after BeginFrame. Poll returns true until a quit event arrives.
TEST_F(SdlBackendTest, EventsBecomeInputUntilTheWindowCloses) {
    App app;
    SdlEventSource events(*window);
    // The positions expected below rest on a screen of 540 by 960.
    EXPECT_EQ(Screen::width(), 540);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    Push(e);
    // SDL_Event is a union, so it is cleared between events; otherwise bytes of the click would be
    // read as fields of the text event.
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "é", sizeof e.text.text);
    Push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    Push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window from its top left: 0.5 * 540 = 270
    // across and 0.25 * 960 = 240 down, which is 960 - 240 = 720 from the bottom.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    Input& in = app.input();
    EXPECT_TRUE(events.Poll(in));
    in.BeginFrame();
    EXPECT_TRUE(in.MouseDown(0));
    EXPECT_EQ(in.MousePosition(), Vector2(100, 960 - 200));  // y up from the bottom
    EXPECT_EQ(in.Text(), "é");
    EXPECT_TRUE(in.KeyDown(KeyCode::Escape));  // the phone's back key is Escape
    ASSERT_EQ(in.Touches().size(), 1u);
    EXPECT_EQ(in.Touches()[0].fingerId, 0);  // fingers are numbered from 0
    EXPECT_EQ(in.Touches()[0].position, Vector2(270, 720));

    e = {};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_FALSE(events.Poll(in));
}

TEST_F(SdlBackendTest, RendererDrawsAFrameAndOutlivesNothing) {
    // Held here as well as by the component, so the sprite and its texture outlive the App and its
    // renderer.
    std::shared_ptr<Sprite> sprite = MakeRoundedSprite(12, Color{1, 0, 0, 1});
    {
        App app;
        app.SetRenderer(std::make_unique<SdlRenderer>(*window));
        auto* go = GameObject::Create("Card");
        go->AddComponent<SpriteRenderer>()->sprite = sprite;
        app.Step(1.0f / 60);
        app.Step(1.0f / 60);
        // Two steps leave one item, so the list describes a single frame and does not grow from
        // frame to frame.
        EXPECT_EQ(static_cast<SdlRenderer*>(app.renderer())->drawList().items.size(), 1u);
        EXPECT_EQ(sprite->texture->backendOwner, app.renderer());
    }
    // The renderer is gone; the texture still holds its handle and lets go of it safely.
    window.reset();
    // Last on purpose: the texture is destroyed when both the renderer and the window are already
    // gone. There is nothing to compare; the test passes if this does not crash.
    sprite.reset();
}

TEST_F(SdlBackendTest, SdlsOwnLogLinesReachTheLogAtTheirLevel) {
    std::vector<std::pair<LogLevel, std::string>> got;
    // The callback writes into a local vector by reference, so it is unsubscribed before that
    // vector goes away.
    const int id = Log::Subscribe([&](LogLevel level, std::string_view line) { got.emplace_back(level, line); });
    // By default SDL drops info and warning lines of its audio category, and they would never
    // reach the log.
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
    SDL_LogInfo(SDL_LOG_CATEGORY_AUDIO, "opened %d channels", 2);
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "underrun");
    SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "no device");
    SDL_LogCritical(SDL_LOG_CATEGORY_VIDEO, "lost");
    Log::Unsubscribe(id);
    SDL_LogResetPriorities();
    // SDL's critical level has no counterpart here and arrives as Error. The arguments are already
    // formatted in, and each line carries the "SDL: " prefix.
    const std::vector<std::pair<LogLevel, std::string>> want = {{LogLevel::Info, "SDL: opened 2 channels"},
                                                                {LogLevel::Warning, "SDL: underrun"},
                                                                {LogLevel::Error, "SDL: no device"},
                                                                {LogLevel::Error, "SDL: lost"}};
    EXPECT_EQ(got, want);
}

namespace {

// Copies the window's present contents into an Image of the same size. RGBA32 means the bytes R,
// G, B, A in memory on either byte order, so index 0 of a pixel is red, and a row takes w * 4
// bytes.
Image ReadWindow(SdlWindow& window) {
    int w = 0, h = 0;
    window.OutputSize(w, h);
    Image out(w, h);
    SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    return out;
}

Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image image(w, h);
    // One pixel is four bytes, so i steps from red to red.
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = a;
    }
    return image;
}

// A picture whose every pixel differs from its neighbours, so any change in how it is sampled
// shows; `edge` pixels around it fade out.
Image Pattern(int w, int h, int seed, int edge = 0) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(x * 37 + y * 11 + seed);
            p[1] = static_cast<uint8_t>(x * 5 + y * 29 + seed * 3);
            p[2] = static_cast<uint8_t>((x ^ y) * 13 + seed * 7);
            const int border = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            p[3] = border >= edge ? 255 : static_cast<uint8_t>(60 + 190 * border / std::max(edge, 1));
        }
    return image;
}

size_t Differ(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size()) return std::max(a.rgba.size(), b.rgba.size());
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
    return n;
}

}  // namespace

// A card dragged across a board, under a bar and a tinted veil: every frame, drawn where it changed
// over the picture kept of what lies beneath, equals the same frame drawn whole.
TEST_F(SdlBackendTest, ADraggedCardsFramesEqualTheSameFramesDrawnWhole) {
    // Half the reference size, and a size whose scale leaves no pixel where a texel starts.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{433, 770}}) {
        SCOPED_TRACE(width);
        window.reset();
        window = SdlWindow::Open({.width = width, .height = height});
        ASSERT_TRUE(window);
        App app;
        app.SetRenderer(std::make_unique<SdlRenderer>(*window));
        auto* partial = static_cast<SdlRenderer*>(app.renderer());
        auto put = [](const char* name, std::shared_ptr<Sprite> sprite, int order, Vector3 at) {
            auto* go = GameObject::Create(name);
            auto* view = go->AddComponent<SpriteRenderer>();
            view->sprite = std::move(sprite);
            view->sortingOrder = order;
            go->transform().localPosition = at;
            return view;
        };
        put("Felt", Sprite::FromImage(Pattern(1080, 1920, 1)), 0, {});
        for (int i = 0; i < 4; ++i)
            put("Card", Sprite::FromImage(Pattern(136, 190, 10 + i, 6)), 5 + i, {-60.0f + i * 45.0f, 100.0f - i * 58.0f, 0});
        SpriteRenderer* dragged = put("Dragged", Sprite::FromImage(Pattern(136, 190, 40, 6)), 50, {-150, 250, 0});
        put("Bar", Sprite::FromImage(Pattern(1080, 120, 70, 30)), 100, {0, -200, 0});
        SpriteRenderer* veil = put("Veil", WhiteSprite(), 110, {100, 0, 0});
        veil->color = Color{0.1f, 0.2f, 0.6f, 0.4f};
        veil->transform().localScale = {300, 500, 1};
        app.Step(1.0f / 60);

        size_t fromUnder = 0;
        for (int frame = 1; frame <= 14; ++frame) {
            SCOPED_TRACE(frame);
            dragged->transform().localPosition += Vector3{13.3f, -41.7f, 0};
            app.Step(1.0f / 60);
            long long redrawn = 0;
            for (const PixelRect& d : partial->lastDamage()) redrawn += d.Area();
            EXPECT_LT(redrawn, static_cast<long long>(width) * height / 10) << "only the card's old and new places";
            fromUnder += partial->lastUnder() > 0;
            const Image got = ReadWindow(*window);
            SdlRenderer whole(*window);
            whole.Render(app);
            EXPECT_EQ(Differ(got, ReadWindow(*window)), 0u);
        }
        EXPECT_GE(fromUnder, 10u) << "what lies under the card is copied, not drawn again";
    }
}

// One renderer draws three frames, the later two as patches over the first, and the window is
// read. A new renderer, which has no earlier frame to build on, then draws the same scene whole,
// and the two pictures must match byte for byte.
TEST_F(SdlBackendTest, AFrameRedrawnOnlyWhereItChangedEqualsTheSameFrameDrawnWhole) {
    App app;
    app.SetRenderer(std::make_unique<SdlRenderer>(*window));
    // Returns the component so a test can change its colour or order later. A higher order is
    // drawn on top: the felt at 0 covers the hidden picture at -10.
    auto sprite = [](GameObject* go, std::shared_ptr<Sprite> s, int order) {
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(s);
        sr->sortingOrder = order;
        return sr;
    };
    // A felt over the whole screen hides what lies beneath it; cards and a translucent band on it.
    auto* hidden = GameObject::Create("Hidden");
    sprite(hidden, Sprite::FromImage(Solid(1080, 1920, 200, 0, 0, 255)), -10);
    auto* felt = GameObject::Create("Felt");
    sprite(felt, Sprite::FromImage(Solid(1080, 1920, 20, 90, 40, 255)), 0);
    auto* a = GameObject::Create("A");
    sprite(a, MakeRoundedSprite(12, Color{1, 1, 1, 1}, 3, Color{0, 0, 0, 1}), 5);
    a->transform().localScale = {8, 11, 1};
    auto* b = GameObject::Create("B");
    SpriteRenderer* bView = sprite(b, MakeRoundedSprite(12, Color{0.9f, 0.2f, 0.2f, 1}), 6);
    b->transform().localScale = {8, 11, 1};
    b->transform().localPosition = {60, -40, 0};
    auto* c = GameObject::Create("C");
    sprite(c, MakeRoundedSprite(12, Color{0.2f, 0.2f, 0.9f, 1}), 7);
    c->transform().localScale = {8, 11, 1};
    c->transform().localPosition = {-300, 500, 0};
    auto* band = GameObject::Create("Band");
    // With alpha 120 the band darkens what is already under it, so drawing it again over a spot
    // that was not first repainted would show up as a difference.
    sprite(band, Sprite::FromImage(Solid(1080, 120, 0, 0, 0, 120)), 20);
    band->transform().localPosition = {0, -700, 0};
    app.Step(1.0f / 60);
    auto* partial = static_cast<SdlRenderer*>(app.renderer());
    ASSERT_EQ(partial->lastDamage().size(), 1u) << "the first frame is drawn whole";

    // One card moves under the band, one fades, one goes; then the order of two changes.
    a->transform().localPosition = {30, -620, 0};
    bView->color.a = 0.5f;
    c->SetActive(false);
    app.Step(1.0f / 60);
    // Going from 6 to 4 puts B beneath A, which has order 5. Nothing else changes in this frame.
    bView->sortingOrder = 4;
    app.Step(1.0f / 60);
    // Counts only the frame of the order change, as lastDamage is replaced with each frame. The
    // limit is a quarter of the window: 540 * 960 / 4 = 129600 pixels.
    long long redrawn = 0;
    for (const PixelRect& d : partial->lastDamage()) redrawn += d.Area();
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, 540LL * 960 / 4) << "only the cards' places are redrawn";
    const Image got = ReadWindow(*window);

    // The App owns its renderer, so `partial` must not be used after this call. The window was
    // read before it because the new renderer draws over the same pixels.
    app.SetRenderer(std::make_unique<SdlRenderer>(*window));
    app.Step(1.0f / 60);
    const Image whole = ReadWindow(*window);
    ASSERT_EQ(got.rgba.size(), whole.rgba.size());
    size_t differ = 0;
    // Each comparison adds 0 or 1, so this counts bytes, and one wrong pixel can add up to four.
    for (size_t i = 0; i < got.rgba.size(); ++i) differ += got.rgba[i] != whole.rgba[i];
    EXPECT_EQ(differ, 0u);
    // Nothing of what lies under the felt shows.
    EXPECT_EQ(whole.At(5, 5)[0], 20);
}

// A turned card on SDL's software renderer (what the dummy driver gives) looks like the reference
// rasteriser's: filtered, not stepped through the nearest texel, and mirrored the right way.
TEST_F(SdlBackendTest, ATurnedCardIsFilteredAndFacesTheRightWay) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer(), &info);
    if (!(info.flags & SDL_RENDERER_SOFTWARE)) GTEST_SKIP() << "not the software renderer";
    // A dark left third tells a mirrored picture from a true one; where it meets the light part a
    // filtered copy has in-between tones, the nearest texel none.
    Image card(120, 170);
    for (int y = 0; y < card.height; ++y)
        for (int x = 0; x < card.width; ++x) {
            uint8_t* p = card.At(x, y);
            // Columns 0 to 39 are dark and 40 to 119 light. Red is 30 or 230 here and 20 on the
            // felt, all outside the range counted as in-between below.
            p[0] = p[1] = p[2] = x < 40 ? 30 : 230;
            p[3] = 255;
        }
    struct Case {
        const char* name;
        float degrees;
        float scaleX, scaleY;
    };
    // A negative scale mirrors the card along that axis. The scale of 2 set below cancels the
    // halving from 1080 units to 540 pixels, so a card pixel covers one window pixel, or 0.6 in
    // the shrunk case.
    for (const Case& c : {Case{"turned", 30, 1, 1}, Case{"turned back", -65, 1, 1}, Case{"turned and mirrored", 30, -1, 1},
                          Case{"turned upside down", 20, 1, -1}, Case{"turned and shrunk", 50, 0.6f, 0.6f}}) {
        SCOPED_TRACE(c.name);
        // A new App for each case, so the card of the case before is not in the scene.
        App app;
        app.SetRenderer(std::make_unique<SdlRenderer>(*window));
        auto* felt = GameObject::Create("Felt");
        felt->AddComponent<SpriteRenderer>()->sprite = Sprite::FromImage(Solid(1080, 1920, 20, 90, 40, 255));
        auto* go = GameObject::Create("Card");
        auto* view = go->AddComponent<SpriteRenderer>();
        view->sprite = Sprite::FromImage(card);
        view->sortingOrder = 1;
        go->transform().localScale = {2 * c.scaleX, 2 * c.scaleY, 1};
        go->transform().localEulerAngles = {0, 0, c.degrees};
        app.Step(1.0f / 60);
        const Image got = ReadWindow(*window);
        Image want;
        // Both pictures come from the same draw list, so a difference can only arise in the
        // drawing, not in the layout of the scene.
        SoftwareRenderer::Rasterize(static_cast<SdlRenderer*>(app.renderer())->drawList(),
                                    Viewport::Fit(got.width, got.height), want);
        ASSERT_EQ(want.rgba.size(), got.rgba.size());
        long long sum = 0, count = 0, between = 0;
        // A square of 240 by 240 pixels around the middle. The card's diagonal is about 208
        // pixels, so it stays inside at any angle.
        for (int y = got.height / 2 - 120; y < got.height / 2 + 120; ++y)
            for (int x = got.width / 2 - 120; x < got.width / 2 + 120; ++x, ++count) {
                const int red = got.At(x, y)[0];
                sum += std::abs(red - int(want.At(x, y)[0]));
                between += red > 60 && red < 200;
            }
        // Leaves room for rounding but not for a mirrored card: that would be off by 200 in two
        // strips of 40 by 170, about 13600 of 57600 pixels, an average near 47.
        EXPECT_LT(static_cast<double>(sum) / count, 4.0) << "differs from the reference";
        EXPECT_GT(between, 60) << "drawn unfiltered";
    }
}

// A picture with a source is drawn from it once and its CPU copy let go of once SDL holds it; a
// plain picture keeps its pixels (nothing could draw them again).
TEST_F(SdlBackendTest, ALazyPictureIsLetGoOfOnceSdlHoldsItAndBySdlOnceUnseen) {
    App app;
    app.SetRenderer(std::make_unique<SdlRenderer>(*window));
    int drawn = 0;
    auto lazy = Texture::Lazy(1080, 1920, [&] {
        ++drawn;
        return Solid(1080, 1920, 200, 40, 10, 255);
    });
    GameObject::Create("Felt")->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(lazy);
    auto plain = Sprite::FromImage(Solid(40, 40, 0, 0, 255, 255));
    auto* badge = GameObject::Create("Badge")->AddComponent<SpriteRenderer>();
    badge->sprite = plain;
    badge->sortingOrder = 1;
    EXPECT_EQ(drawn, 0);
    app.Step(1.0f / 60);
    badge->transform().localPosition = {300, 300, 0};
    app.Step(1.0f / 60);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(lazy->image.Empty());
    EXPECT_EQ(lazy->width(), 1080);
    EXPECT_FALSE(plain->texture->image.Empty());
    const Image got = ReadWindow(*window);
    EXPECT_EQ(got.At(10, 10)[0], 200);

    // Unseen long enough, SDL's copy goes too; shown again, the source draws it again the same.
    // A picture on show stays, and so does a plain one (nothing could draw it again).
    auto* felt = GameObject::Find("Felt");
    felt->SetActive(false);
    app.Step(1.0f / 60);
    app.Step(static_cast<float>(SdlRenderer::kUnseenSeconds) + 1.0f);
    EXPECT_FALSE(lazy->backendHandle);
    EXPECT_TRUE(plain->texture->backendHandle);
    felt->SetActive(true);
    app.Step(1.0f / 60);
    EXPECT_EQ(drawn, 2);
    EXPECT_TRUE(lazy->backendHandle);
    EXPECT_EQ(Differ(got, ReadWindow(*window)), 0u);
    app.Step(static_cast<float>(SdlRenderer::kUnseenSeconds) + 1.0f);
    app.Step(1.0f / 60);
    EXPECT_TRUE(lazy->backendHandle) << "let go while on show";
    EXPECT_EQ(drawn, 2);
}
