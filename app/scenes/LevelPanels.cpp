/*
 * Builds the level-selection panel and the daily-challenge calendar entirely in code. Small
 * helpers make the nodes, pictures, captions and buttons; the two builders arrange them and hand
 * the parts to a manager component (LevelStageManager or DailyManager) through its public fields
 * and lists. Both panels start hidden through a CanvasGroup rather than by deactivating the
 * object, so showing one means restoring alpha, interactable and blocksRaycasts together. Lists
 * such as the cells of a page, the month banners and the days are filled in display order, so the
 * order of creation is part of the result.
 */
#include "app/scenes/LevelPanels.h"
#include "app/scenes/BackKeys.h"
#include "app/scenes/Navigation.h"

#include <array>
#include <string>

#include "app/art/CardArt.h"
#include "app/art/Raster.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/daily/DailyManager.h"
#include "screens/daily/DayManager.h"
#include "screens/levels/LevelData.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/levels/PageManager.h"
#include "screens/levels/SaveDataSelect.h"
#include "toolkit/layout/FitResoStageSelection.h"

using namespace engine;

namespace {

constexpr Color kPanel = Color::FromBytes(0x10, 0x15, 0x1C);  // opaque, as every panel
constexpr Color kPrimary = Color::FromBytes(0x2F, 0x80, 0xED);
constexpr Color kSecondary = Color::FromBytes(0x3A, 0x43, 0x50);
constexpr Color kGold = Color::FromBytes(0xF2, 0xC1, 0x4E);
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{1, 1, 1, 0.45f};

// The parent is dereferenced unchecked, so it must not be null. The layouts below treat a position
// as the offset of the node's centre from its parent's centre, with y growing upwards.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go;
}

GameObject* Stretched(GameObject* parent, const std::string& name) {
    auto* go = GameObject::Create(name, &parent->transform());
    go->AddComponent<ui::RectTransform>()->Stretch();
    return go;
}

// Raycasts are off unless asked for, so decoration doesn't swallow clicks meant for a button; a
// picture that is a button's face or a blocking backdrop has to pass true.
ui::Image* Picture(GameObject* go, std::shared_ptr<const Sprite> sprite, Color color = kWhite, bool raycast = false) {
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = std::move(sprite);
    // The test reads img->sprite because the parameter was moved from just above and is empty by
    // now. A sprite with a border is drawn sliced, which keeps its corners in shape at whatever
    // size the node has.
    if (img->sprite && img->sprite->HasBorder()) img->type = ui::Image::Type::Sliced;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

// The text ignores raycasts, so a click on a button's caption lands on the face behind it.
ui::Text* Caption(GameObject* parent, const std::string& name, const std::string& text, int size, bool bold,
                  Vector2 pos, Vector2 box, Color color = kWhite) {
    auto* t = Node(parent, name, pos, box)->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

ui::Button* IconButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color fill,
                       const std::string& glyph, int glyphSize) {
    auto* go = Node(parent, name, pos, size);
    // The face is drawn at the button's own size, with a corner radius of 0.3 of the height: a 120
    // x 120 button gets a radius of 36. The fill colour is baked into the sprite, which is why the
    // image's tint stays white.
    const auto face = RoundedPanelSprite(static_cast<int>(size.x), static_cast<int>(size.y), size.y * 0.3f, fill);
    auto* bg = Picture(go, face, kWhite, true);
    auto* b = go->AddComponent<ui::Button>();
    b->targetGraphic = bg;
    Caption(go, "Glyph", glyph, glyphSize, true, {0, 0}, size);
    return b;
}

std::shared_ptr<const Sprite> FromImage(Image image, const std::string& name) {
    return Sprite::FromImage(std::move(image), name);
}

// The star in another colour, keeping its shape.
Image Tinted(Image img, Color c) {
    // The colour is replaced while the alpha is scaled, so soft edges survive: with c.a = 0.18 a
    // solid pixel goes from 255 to 45 and an empty one stays 0. Channels of `c` must lie in 0..1,
    // or the cast to a byte overflows.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        img.rgba[i] = static_cast<uint8_t>(c.r * 255);
        img.rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
        img.rgba[i + 2] = static_cast<uint8_t>(c.b * 255);
        img.rgba[i + 3] = static_cast<uint8_t>(img.rgba[i + 3] * c.a);
    }
    return img;
}

// A locked cell: the plain tile with a small padlock in its top-right corner. The padlock lies
// inside that corner's slice, which never stretches, so the small image draws as the whole tile.
std::shared_ptr<const Sprite> LockedTile() {
    const int edge = RoundedSliceBorder(28, 3);
    constexpr int kLockCorner = 64;  // the padlock reaches 57 px in from the right, 62 from the top
    // Two pixels remain between the opposite borders in each direction; they are the only part
    // that stretches.
    const int w = edge + 2 + kLockCorner, h = kLockCorner + 2 + edge;
    Image img = MakeRoundedRect(w, h, 28, kSecondary, 3, Color::FromBytes(0x4A, 0x55, 0x63));
    const Color lock{1, 1, 1, 0.55f};
    // The padlock is placed from the right and top edges, so it keeps its place in the corner if
    // `edge` changes. Its body covers 24 to 56 px from the right and 36 to 62 px from the top,
    // inside the 64 px corner.
    const float cx = w - 40.0f, cy = 40.0f;
    art::Path body;
    body.RoundRect(cx - 16, cy - 4, 32, 26, 5);
    art::Fill(img, body, lock);
    art::Path shackle;
    // With y growing downwards in the image, the angles from pi to 2 pi give the upper half of the
    // ring. The two rectangles are as wide as the band (13 - 8 = 5) and carry its ends down into
    // the body.
    shackle.ArcBand(cx, cy - 4, 8, 13, 3.14159f, 6.28318f);
    shackle.Rect(cx - 13, cy - 6, 5, 4);
    shackle.Rect(cx + 8, cy - 6, 5, 4);
    art::Fill(img, shackle, lock);
    // The borders go in as left, bottom, right, top. The right and top ones must be kLockCorner,
    // because a smaller value would let the padlock stretch with the tile.
    return MakeSlicedSprite(std::move(img), edge, edge, kLockCorner, kLockCorner, "Stage Off");
}

// The cup of a won day: a gold bowl on a stem and foot, with two handles.
Image Cup(int size) {
    Image img(size, size);
    // The shape is laid out on a 100 x 100 grid and scaled to the wanted size: at 96 px each unit
    // is 0.96 px.
    const float s = size / 100.0f;
    art::Path p(art::Affine::Scale(s, s));
    p.MoveTo(24, 14);
    p.LineTo(76, 14);
    p.CubicTo(76, 44, 66, 58, 50, 60);
    p.CubicTo(34, 58, 24, 44, 24, 14);
    p.Close();
    // The stem starts at 58 while the bowl ends at 60, an overlap that leaves no seam between
    // them.
    p.Rect(45, 58, 10, 16);
    p.RoundRect(30, 74, 40, 10, 3);
    p.RoundRect(26, 84, 48, 8, 3);
    // Each handle is half a ring centred on a rim corner's x: the first runs over the left half of
    // the circle, the second over the right.
    p.ArcBand(24, 28, 9, 15, 1.5708f, 4.7124f);
    p.ArcBand(76, 28, 9, 15, -1.5708f, 1.5708f);
    art::Fill(img, p, kGold);
    return img;
}

constexpr Vector2 kCellSize{220, 250};
// The steps are the cell size plus a gap of 22 both ways, so a change of kCellSize needs the same
// change here.
constexpr float kCellStepX = 242, kCellStepY = 272;

struct CellArt {
    std::shared_ptr<const Sprite> on, off, starOn, starOff;
};

// Makes one page of cells, numbered from 1 within the page, with blank captions and the locked
// look. Both looks are handed to the cell as well, so it can switch without drawing new art. The
// art is shared through the pointers in `art`, not made again for each cell.
PageManager* BuildPage(GameObject* parent, const std::string& name, const CellArt& art) {
    auto* page = Node(parent, name, {0, 0}, {1000, 1380});
    auto* view = page->AddComponent<PageManager>();
    for (int i = 0; i < LevelData::kLevelsPerPage; ++i) {
        const int col = i % 4, row = i / 4;
        // Four columns are centred around x = 0 and row 2 lies at y = 0. For i = 5, col is 1 and
        // row is 1, which gives (-121, 272). Twenty levels fill five rows, 946 x 1338 in all, and
        // fit the 1000 x 1380 page.
        const Vector2 pos{(col - 1.5f) * kCellStepX, (2 - row) * kCellStepY};
        // Parts by position: the background first (with the number), then the star row.
        auto* go = Node(page, "Level " + std::to_string(i + 1), pos, kCellSize);
        auto* cell = go->AddComponent<LevelSelectionCellChildUI>();
        auto* bgGo = Stretched(go, "Background");
        auto* bg = Picture(bgGo, art.off, kWhite, true);
        // The button sits on the cell while the graphic it tints, also the cell's raycast target,
        // is the Background child.
        auto* button = go->AddComponent<ui::Button>();
        button->targetGraphic = bg;
        auto* label = Caption(bgGo, "Level", "", 84, true, {0, 28}, {200, 110});
        auto* row3 = Node(go, "Stars", {0, -72}, {200, 64});
        for (int s = 0; s < 3; ++s) {
            // The middle star is raised by 6, which gives the row a slight arch.
            auto* star = Node(row3, "Star " + std::to_string(s + 1), {(s - 1) * 62.0f, s == 1 ? 6.0f : 0.0f}, {58, 58});
            cell->stars.push_back(Picture(star, art.starOff));
        }
        cell->btnChild = button;
        cell->background = bg;
        cell->txtLevel = label;
        cell->stageOn = art.on;
        cell->stageOff = art.off;
        cell->starOn = art.starOn;
        cell->starOff = art.starOff;
        cell->txtOn = kWhite;
        cell->txtOff = kDim;
        // The index in this list is the cell's place on the page, row by row from the top left.
        view->ListLevelInPage.push_back(cell);
    }
    return view;
}

}  // namespace

std::shared_ptr<LevelData> MakeLevelAsset() { return LevelData::Generate(kLevelPages); }

// Builds the panel, its manager and the controls, and gives `levels` to the manager. The click
// handlers keep a plain pointer to the manager; it lives on the panel, and the buttons are below
// that same panel.
GameObject* BuildLevelPanel(GameObject* canvas, std::shared_ptr<LevelData> levels) {
    auto* panel = Stretched(canvas, "Level Selection Panel");
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;  // until the home screen opens it
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* manager = panel->AddComponent<LevelStageManager>();
    manager->navigation = scenes::Navigation();
    manager->canvasmain = group;
    manager->levelData = std::move(levels);

    auto* felt = Stretched(panel, "Background");
    Picture(felt, FromImage(art::Background(0, 540, 960), "Felt"), kWhite, true);  // catches stray touches

    Caption(panel, "Title", "STAGES", 72, true, {0, 820}, {700, 110});
    // The glyph is left empty because a drawn icon is laid over the face instead.
    auto* back = IconButton(panel, "Back", {-430, 820}, {120, 120}, kSecondary, "", 40);
    Picture(Node(&back->gameObject(), "Icon", {0, 0}, {72, 72}), FromImage(art::IconImage(art::Icon::Back, 72), "Back"));
    back->onClick.AddListener([manager] { manager->OnBack(); });

    // The board spans y from -660 to 760, between the title (bottom edge 765) and the slide bar
    // (top edge -675). Moving or resizing one of the three needs a look at the other two.
    auto* board = Node(panel, "Page Panel", {0, 50}, {1032, 1420});
    Picture(board, MakeRoundedSprite(32, kPanel));
    // The pages hang below this masked node, so whatever part of a page lies outside the board's
    // area is clipped.
    auto* viewport = Node(board, "Pages", {0, 0}, {1032, 1420});
    viewport->AddComponent<ui::Mask>();
    manager->contentPageview = viewport;

    CellArt art;
    art.on = RoundedPanelSprite(220, 250, 28, kPrimary, 3, Color::FromBytes(0x5C, 0x9C, 0xF2));
    art.off = LockedTile();
    art.starOn = FromImage(art::Star(58), "Star On");
    art.starOff = FromImage(Tinted(art::Star(58), Color{1, 1, 1, 0.18f}), "Star Off");
    // Only two page objects are made, however many pages the level data has. Both start at the
    // same centred position and are handed over in the order A, B.
    manager->objecpage.push_back(BuildPage(viewport, "Page A", art));
    manager->objecpage.push_back(BuildPage(viewport, "Page B", art));

    // The page row stays above the banner strip at the bottom of the screen.
    auto* slideBar = Node(panel, "Slide Bar", {0, -740}, {900, 130});
    auto* prev = IconButton(slideBar, "Previous Page", {-330, 0}, {150, 130}, kPrimary, "◀", 56);
    auto* next = IconButton(slideBar, "Next Page", {330, 0}, {150, 130}, kPrimary, "▶", 56);
    // The pairing is crossed: Previous calls MovingRight and Next calls MovingLeft. Matching the
    // arrows to the handlers by name would swap the two.
    prev->onClick.AddListener([manager] { manager->MovingRight(); });
    next->onClick.AddListener([manager] { manager->MovingLeft(); });
    manager->btnPrevious = prev;
    manager->btnNext = next;
    manager->txtPage = Caption(slideBar, "Page", "PAGE 1", 56, true, {0, 0}, {420, 100});

    panel->AddComponent<SaveDataSelect>();
    auto* fit = panel->AddComponent<FitResoStageSelection>();
    // The fitter gets the board itself rather than the masked viewport, so the board's background
    // and its pages move together.
    fit->SlideBar = slideBar->GetComponent<ui::RectTransform>();
    fit->ScrollView = board->GetComponent<ui::RectTransform>();
    scenekit::PanelBackKey(panel, group, scenekit::kPanelBackOrder, [manager] { manager->OnBack(); });
    return panel;
}

// Builds the calendar's fixed frame: a month banner with arrows, weekday headings, 42 blank day
// cells and the star line. Numbers, month name and star text start empty and are reached through
// the fields of DailyManager and DayManager.
GameObject* BuildDailyCalendar(GameObject* canvas) {
    auto* root = Stretched(canvas, "Daily Challenge");
    auto* group = root->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* calendar = root->AddComponent<DailyManager>();
    calendar->navigation = scenes::Navigation();
    calendar->mainCanvas = group;
    // Shared by the close button and the day buttons. It captures the group by value as a pointer,
    // so the copies stay usable after this function returns.
    auto hide = [group] {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    };

    Picture(Stretched(root, "Dimmer"), WhiteSprite(), Color{0, 0, 0, 0.55f}, true);
    auto* panel = Node(root, "Panel", {0, 0}, {1032, 1460});
    // Opaque: the home buttons behind would show through the dimmed days still to come.
    Picture(panel, MakeRoundedSprite(32, Color::FromBytes(0x10, 0x15, 0x1C)));
    Caption(panel, "Title", "DAILY CHALLENGE", 64, true, {0, 640}, {800, 100}, kGold);
    auto* close = IconButton(panel, "Close", {440, 640}, {110, 110}, kSecondary, "✕", 52);
    close->onClick.AddListener(hide);
    // The back key invokes the close button's event instead of calling `hide`, so it also runs any
    // listener added to that button later.
    scenekit::PanelBackKey(root, group, scenekit::kPanelBackOrder, [close] { close->onClick.Invoke(); });

    // One banner hue a month, under the month's name.
    static constexpr std::array<uint32_t, 12> kMonthHues = {0x2F80ED, 0x8E44AD, 0x27AE60, 0x16A085,
                                                            0x2ECC71, 0xF39C12, 0xE67E22, 0xD35400,
                                                            0xC0392B, 0xA0522D, 0x7F8C8D, 0x1F5FA8};
    // The banners go in by month, January at index 0. This must come before imgMonth is made,
    // which takes element 0 as its first picture.
    for (uint32_t hue : kMonthHues)
        calendar->listimagemonth.push_back(RoundedPanelSprite(560, 120, 40, art::Hex(hue)));
    auto* month = Node(panel, "Month", {0, 500}, {560, 120});
    calendar->imgMonth = Picture(month, calendar->listimagemonth[0]);
    calendar->txtMonth = Caption(month, "Name", "", 60, true, {0, 0}, {540, 110});
    calendar->buttonLeft = IconButton(panel, "Previous Month", {-400, 500}, {130, 120}, kPrimary, "◀", 52);
    calendar->buttonRight = IconButton(panel, "Next Month", {400, 500}, {130, 120}, kPrimary, "▶", 52);

    static constexpr std::array<const char*, 7> kWeekdays = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    constexpr float step = 140;
    // The headings use the same column step as the days, from x = -420 to 420, so each stands over
    // its column.
    for (int c = 0; c < 7; ++c)
        Caption(panel, kWeekdays[c], kWeekdays[c], 34, true, {(c - 3) * step, 380}, {136, 60},
                c == 0 ? Color::FromBytes(0xF2, 0x8B, 0x82) : kDim);

    // The first row of days starts below the weekday row, so no day covers its heading.
    auto* days = Node(panel, "Days", {0, -80}, {7 * step, 6 * step});
    calendar->panelDay = days;
    const auto tile = MakeRoundedSprite(24, kSecondary);
    // The ring's fill is fully transparent, so just the gold border shows around the day's tile.
    const auto ring = MakeRoundedSprite(26, Color{0, 0, 0, 0}, 6, kGold);
    const auto cup = FromImage(Cup(96), "Cup");
    // Six rows of seven cover the worst case: a 31-day month that starts on a Saturday has 6
    // blanks before it and needs 37 cells.
    for (int i = 0; i < 42; ++i) {
        const int col = i % 7, row = i / 7;
        auto* go = Node(days, "Day", {(col - 3) * step, (2.5f - row) * step}, {128, 128});
        auto* cell = go->AddComponent<DayManager>();
        // The column is cast straight to the weekday, so DayOfWeeks has to run from 0 in the order
        // of the headings, Sunday first.
        cell->dayOfWeek = static_cast<DayOfWeeks>(col);
        cell->mainCanvas = go->AddComponent<ui::CanvasGroup>();
        auto* bg = Picture(go, tile, kWhite, true);
        cell->button = go->AddComponent<ui::Button>();
        cell->button->targetGraphic = bg;
        cell->button->onClick.AddListener(hide);  // the game starts behind it
        auto* today = Stretched(go, "Today");
        Picture(today, ring);
        today->SetActive(false);
        cell->objectToday = today;
        cell->textDay = Caption(go, "Number", "", 48, true, {0, 0}, {120, 100});
        // Made after the number, so the cup is drawn over it once it is switched on.
        auto* cupGo = Node(go, "Cup", {0, 0}, {96, 96});
        Picture(cupGo, cup);
        cupGo->SetActive(false);
        cell->objectCup = cupGo;
        calendar->listdays.push_back(cell);
    }
    calendar->txtStarInMonth = Caption(panel, "Star In Month", "", 44, true, {0, -560}, {900, 80});
    Caption(panel, "Hint", "Win a day's deal to earn its cup", 34, false, {0, -645}, {900, 60}, kDim);
    return root;
}
