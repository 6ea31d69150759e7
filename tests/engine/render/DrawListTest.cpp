/*
 * Builds small scenes and checks them at two levels: the draw list made from them, and the pixels
 * a software renderer produces. The list tests call BuildDrawList directly and look at item order,
 * positions and vertices; the pixel tests hand a renderer to the app, step it and read the frame.
 * Scene objects are created while the fixture's app is alive. Window size and sorting layers are
 * shared settings, which the fixture sets before each test and resets after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Pixels are four bytes each in the order red, green, blue, alpha, and fully opaque, so what such
// a sprite covers takes exactly its colour unless the renderer's tint changes it.
std::shared_ptr<Sprite> Solid(uint8_t r, uint8_t g, uint8_t b, int w = 100, int h = 100) {
    Image img(w, h);
    for (int i = 0; i < w * h; ++i) {
        img.rgba[i * 4] = r;
        img.rgba[i * 4 + 1] = g;
        img.rgba[i * 4 + 2] = b;
        img.rgba[i * 4 + 3] = 255;
    }
    return Sprite::FromImage(std::move(img), "solid");
}

// The layer name is passed on unchecked, so a test can also name a layer that was never defined.
SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<Sprite> s, Vector3 pos, const std::string& layer,
                           int order) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = pos;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(s);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

// `app` is constructed before the constructor's body and destroyed after the destructor's body, so
// the shared settings change while it is alive.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        Log::SetEcho(false);
        Screen::SetSize(540, 960);
        // The order of the names is the drawing order, back to front.
        SortingLayers::Define({"Background", "Default", "Cards", "Effects"});
    }
    ~DrawListTest() override {
        SortingLayers::Define({"Default"});
        Screen::SetSize(540, 960);
        Log::SetEcho(true);
    }
    App app;
};

}  // namespace

// The layer decides first and the order number counts only within a layer: Plain with 100 is drawn
// before the cards, and Spark with -10 after them. The overlay canvas comes last, whatever the
// world holds.
TEST_F(DrawListTest, LayersThenOrdersThenUiOverWorld) {
    auto* canvasGo = GameObject::Create("Overlay");
    canvasGo->AddComponent<ui::RectTransform>();
    canvasGo->AddComponent<ui::Canvas>();
    auto* panel = GameObject::Create("Panel", &canvasGo->transform());
    panel->AddComponent<ui::RectTransform>()->sizeDelta = {300, 300};
    panel->AddComponent<ui::Image>();
    // A camera-mode canvas on the background layer sits under the cards.
    auto* bgGo = GameObject::Create("BackgroundCanvas");
    bgGo->AddComponent<ui::RectTransform>();
    auto* bg = bgGo->AddComponent<ui::Canvas>();
    bg->renderMode = ui::Canvas::RenderMode::ScreenSpaceCamera;
    bg->sortingLayerName = "Background";
    auto* felt = GameObject::Create("Felt", &bgGo->transform());
    felt->AddComponent<ui::RectTransform>()->Stretch();
    felt->AddComponent<ui::Image>();

    MakeSprite("CardHigh", Solid(255, 0, 0), {0, 0, 0}, "Cards", 5);
    // Made after CardHigh but expected before it, so creation order cannot produce the right
    // answer by accident.
    MakeSprite("CardLow", Solid(0, 255, 0), {10, 0, 0}, "Cards", 1);
    MakeSprite("Spark", Solid(0, 0, 255), {0, 0, 0}, "Effects", -10);
    MakeSprite("Plain", Solid(9, 9, 9), {0, 0, 0}, "NoSuchLayer", 100);  // unknown layer sorts as Default
    auto* hidden = MakeSprite("Hidden", Solid(1, 1, 1), {0, 0, 0}, "Cards", 0);
    hidden->gameObject().SetActive(false);

    DrawList list;
    BuildDrawList(list, 0.5f);
    std::vector<std::string> names;
    for (auto& i : list.items) names.push_back(i.objectName);
    // Hidden is missing because its object is inactive, and the two canvas objects add no items of
    // their own, just their images.
    EXPECT_EQ(names, (std::vector<std::string>{"Felt", "Plain", "CardLow", "CardHigh", "Spark", "Panel"}));
    const DrawItem* low = list.Find("CardLow");
    ASSERT_TRUE(low);
    EXPECT_EQ(low->layerName, "Cards");
    EXPECT_EQ(low->order, 1);
    EXPECT_FLOAT_EQ(low->position.x, 10);
    EXPECT_FALSE(low->ui);
    EXPECT_TRUE(list.Find("Panel")->ui);
}

TEST_F(DrawListTest, CameraMapsWorldToViewAndScreenBothWays) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().localPosition = {100, 50, -10};
    auto* cam = camGo->AddComponent<Camera>();
    // Half the visible height in world units. The reference view is 1920 high, so half of it is
    // 960, and 960 / 480 = 2.
    cam->orthographicSize = 480;  // twice the zoom of the reference
    MakeSprite("Card", Solid(200, 0, 0), {150, 50, 0}, "Cards", 0);
    DrawList list;
    BuildDrawList(list, 1.0f);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(list.items[0].position.x, 100);  // 50 world units right of the camera, zoomed x2
    EXPECT_FLOAT_EQ(list.items[0].position.y, 0);
    EXPECT_EQ(Camera::main(), cam);

    // A wide window grows the view sideways: the world keeps its zoom around the window's centre.
    Screen::SetSize(1080, 1080);
    const Vector3 screen = cam->WorldToScreenPoint({150, 50, 0});
    const Viewport vp = Viewport::Current();
    // The smaller of the two window ratios is the scale: 1080 / 1080 = 1 against 1080 / 1920 =
    // 0.5625.
    EXPECT_NEAR(vp.scale, 1080.0f / 1920.0f, 1e-6);
    // The card is 150 - 100 = 50 units right of the camera, 100 after the zoom, so x is 540 + 100
    // * 0.5625 = 596.25. It is level with the camera, so y is the window's middle.
    EXPECT_NEAR(screen.x, 540 + 100 * vp.scale, 1e-3);
    EXPECT_NEAR(screen.y, 540, 1e-3);
    // The inverse must undo camera position, zoom and window scale together to get back to the
    // starting point.
    const Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 150, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
}

TEST_F(DrawListTest, SlicedSpriteKeepsItsCorners) {
    auto panel = MakeRoundedSprite(20, Color{1, 1, 1, 1});
    auto* sr = MakeSprite("Panel", panel, {0, 0, 0}, "Default", 0);
    sr->drawMode = SpriteRenderer::DrawMode::Sliced;
    // Centred on the object, so a width of 400 puts the left edge at -200, the value expected
    // below.
    sr->size = {400, 200};
    DrawList list;
    BuildDrawList(list, 1.0f);
    ASSERT_EQ(list.items.size(), 1u);
    // Slicing cuts the picture into 3 x 3 cells, each drawn as two triangles of three vertices: 54
    // in all.
    EXPECT_EQ(list.items[0].vertexCount, 9u * 6u);
    // The lower-left cell spans exactly the border.
    const DrawVertex& a = list.vertices[list.items[0].firstVertex];
    // Vertices 0 and 2 are opposite corners of the cell, so their difference gives its width and
    // height at once. Both must equal the border in texture pixels: a stretched corner would be
    // larger.
    const DrawVertex& c = list.vertices[list.items[0].firstVertex + 2];
    EXPECT_FLOAT_EQ(a.x, -200);
    EXPECT_FLOAT_EQ(c.x - a.x, panel->borderLeft);
    EXPECT_FLOAT_EQ(c.y - a.y, panel->borderBottom);
}

// A small sliced panel stands in for a full-size picture only if the screen cannot tell them apart.
TEST_F(DrawListTest, SlicedRoundedPanelDrawsAsItsFullSizePicture) {
    // One panel style, in pixels at full window scale. A border width of 0 means no ring, and the
    // border colour is then left at its default.
    struct Case {
        int w, h;
        float radius;
        Color fill;
        float borderWidth;
        Color border;
    };
    const Case cases[] = {
        {560, 120, 40, Color::FromBytes(0x8E, 0x44, 0xAD), 0, {}},                                    // wide banner
        {220, 250, 28, Color::FromBytes(0x2F, 0x80, 0xED), 3, Color::FromBytes(0x5C, 0x9C, 0xF2)},  // with a ring
        {760, 36, 18, Color{0, 0, 0, 0.4f}, 0, {}},                    // a pill: its short side cannot stretch
        {52, 52, 26, Color{1, 1, 1, 0.35f}, 0, {}},                    // a disc: neither side can
        {121, 85, 14, Color{1, 1, 1, 0.1f}, 6, Color{1, 1, 1, 0.85f}},  // odd sizes, thick translucent ring
    };
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // An opaque backdrop with three different channels, so an error in a translucent fill shows up
    // in the blended result.
    camGo->AddComponent<Camera>()->backgroundColor = Color::FromBytes(30, 123, 60);
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<ui::RectTransform>();
    canvasGo->AddComponent<ui::Canvas>();
    auto* go = GameObject::Create("Panel", &canvasGo->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    auto* image = go->AddComponent<ui::Image>();
    auto r = std::make_unique<SoftwareRenderer>();
    // The app takes over the renderer in the next line, so this plain pointer is kept for reading
    // frames and is valid only while the app holds it.
    SoftwareRenderer* sw = r.get();
    app.SetRenderer(std::move(r));

    for (const Case& c : cases) {
        // The full-size picture is the reference, and the sliced sprite has to match it on screen.
        const auto full = Sprite::FromImage(MakeRoundedRect(c.w, c.h, c.radius, c.fill, c.borderWidth, c.border));
        const auto sliced = RoundedPanelSprite(c.w, c.h, c.radius, c.fill, c.borderWidth, c.border);
        // At most as many pixels as the full picture. Equality is allowed because a disc has no
        // straight part to leave out.
        EXPECT_LT(sliced->texture->width() * sliced->texture->height(), c.w * c.h + 1);
        // The same style must return the same sprite object, so repeated panels share one texture.
        EXPECT_EQ(sliced, RoundedPanelSprite(c.w, c.h, c.radius, c.fill, c.borderWidth, c.border));
        rt->sizeDelta = {static_cast<float>(c.w), static_cast<float>(c.h)};
        rt->SetAnchoredPosition({13.3f, -7.7f});  // edges between pixels
        // Full window scale, and one that lands texels between pixels.
        for (Vector2 window : {Vector2{1080, 1920}, Vector2{720, 1280}}) {
            // The first window has scale 1 and the second 720 / 1080 = 2/3, where one texel no
            // longer matches one pixel.
            Screen::SetSize(static_cast<int>(window.x), static_cast<int>(window.y));
            image->sprite = full;
            image->type = ui::Image::Type::Simple;
            app.Step(1.0f / 60);
            // A copy, because the next Step draws into the renderer's frame again. `got` can be a
            // reference, since nothing is drawn while the two are compared.
            const Image want = sw->frame();
            image->sprite = sliced;
            image->type = ui::Image::Type::Sliced;
            app.Step(1.0f / 60);
            const Image& got = sw->frame();
            // Stops here on a mismatch, because the loop indexes both buffers with one counter.
            ASSERT_EQ(got.rgba.size(), want.rgba.size());
            int worst = 0, wrong = 0;
            for (size_t i = 0; i < got.rgba.size(); ++i) {
                // The bytes are widened to int before the subtraction, so a negative difference
                // does not wrap around.
                const int d = std::abs(got.rgba[i] - want.rgba[i]);
                worst = std::max(worst, d);
                // Counts channel values, not pixels: one bad pixel can add up to four.
                wrong += d > 2;
            }
            EXPECT_LE(worst, 2) << c.w << "x" << c.h << " at " << window.x << " wide, " << wrong << " values off";
        }
    }
    // Other styles get sprites of their own.
    EXPECT_NE(RoundedPanelSprite(560, 120, 40, Color{1, 1, 1, 1}), RoundedPanelSprite(560, 120, 41, Color{1, 1, 1, 1}));
}

TEST_F(DrawListTest, ScreenshotShowsWhatWasDrawn) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>()->backgroundColor = Color::FromBytes(30, 123, 60);
    // At 540 x 960 the scale is 0.5, and world y points up while pixel y points down. The centre
    // therefore lands at x = 270 - 135 = 135 and y = 480 - 240 = 240.
    MakeSprite("Red", Solid(255, 0, 0), {-270, 480, 0}, "Cards", 0);
    auto* half = MakeSprite("HalfBlue", Solid(0, 0, 255), {270, -480, 0}, "Cards", 0);
    half->color.a = 0.5f;
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<ui::RectTransform>();
    canvasGo->AddComponent<ui::Canvas>();
    auto* label = GameObject::Create("Label", &canvasGo->transform());
    auto* rt = label->AddComponent<ui::RectTransform>();
    rt->sizeDelta = {600, 120};
    auto* text = label->AddComponent<ui::Text>();
    text->text = "KLONDIKE";
    text->fontSize = 80;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;

    auto r = std::make_unique<SoftwareRenderer>();
    SoftwareRenderer* sw = r.get();
    app.SetRenderer(std::move(r));
    app.Step(1.0f / 60);
    ASSERT_EQ(sw->frame().width, 540);
    // The process id keeps test programs that run side by side from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("shot_" + std::to_string(getpid()) + ".png");
    // Saving and loading again puts the PNG code under test as well: the checks below read the
    // file's pixels, not the renderer's.
    ASSERT_TRUE(SavePng(sw->frame(), path.string()));
    auto png = LoadImageFile(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(png);
    // Copies red, green and blue and leaves alpha out.
    auto px = [&](int x, int y) { return std::vector<int>(png->At(x, y), png->At(x, y) + 3); };
    EXPECT_EQ(px(5, 900), (std::vector<int>{30, 123, 60}));     // background
    EXPECT_EQ(px(135, 240), (std::vector<int>{255, 0, 0}));     // red sprite centre (world -270, 480)
    const auto blue = px(405, 720);                              // half blue over the felt
    // Half of the sprite over half of the background: red is 0.5 * 0 + 0.5 * 30 = 15, blue is 0.5
    // * 255 + 0.5 * 60 = 157.5. The margin of 2 leaves room for rounding.
    EXPECT_NEAR(blue[0], 15, 2);
    EXPECT_NEAR(blue[2], 158, 2);
    // The area is 240 x 40 pixels around the centre. The background's red is 30, so only letter
    // pixels pass the threshold. The bound is low because the exact count depends on the font.
    int ink = 0;  // white text in the middle of the screen
    for (int y = 460; y < 500; ++y)
        for (int x = 150; x < 390; ++x) ink += png->At(x, y)[0] > 200 && png->At(x, y)[1] > 200;
    EXPECT_GT(ink, 200);

    // Other window shapes: the view grows past the reference screen and the whole window is drawn,
    // with no bars; the world stays centred at the same zoom.
    Screen::SetSize(800, 960);
    // The scale is still 960 / 1920 = 0.5, so the extra width is simply more view. The centre
    // moves to x = 400, and the red sprite to 400 - 135 = 265.
    app.Step(1.0f / 60);
    EXPECT_EQ(sw->frame().width, 800);
    EXPECT_EQ(sw->frame().At(10, 480)[1], 123);
    EXPECT_EQ(sw->frame().At(400, 900)[1], 123);
    EXPECT_EQ(std::vector<int>(sw->frame().At(400 - 135, 240), sw->frame().At(400 - 135, 240) + 3),
              (std::vector<int>{255, 0, 0}));
    // Now the width limits the scale: 540 / 1080 = 0.5. The window is 210 pixels taller than
    // before, half of that above the old view, so the red sprite moves down by 105.
    Screen::SetSize(540, 1170);  // 9:19.5
    app.Step(1.0f / 60);
    EXPECT_EQ(sw->frame().At(270, 3)[1], 123);
    EXPECT_EQ(sw->frame().At(270, 1166)[1], 123);
    EXPECT_EQ(std::vector<int>(sw->frame().At(135, 240 + 105), sw->frame().At(135, 240 + 105) + 3),
              (std::vector<int>{255, 0, 0}));
}
