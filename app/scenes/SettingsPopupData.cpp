/*
 * Builds the settings popup and the theme chooser that opens from it, both below one holder object
 * that carries GameSettingsManager. The rows, pills and preview tiles come from local helpers, and
 * the manager receives the images, labels and sprites it has to update through its fields. Clicks
 * go back to the manager or, for the music and sound pills, to a controller on the pill itself.
 * The chooser's grid is left empty here; an inactive tile is made as the template for its entries.
 */
#include "app/scenes/EndgamePopups.h"

#include <memory>
#include <string>

#include "app/scenes/Navigation.h"
#include "app/scenes/ScreenKit.h"
#include "app/scenes/BackKeys.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/settings/ChoiceCardControl.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/settings/SettingToggleButtons.h"
#include "table/host/AllCardAndBg.h"

using namespace engine;
using namespace scenekit;
using namespace uikit;

namespace scenes {

namespace {

const Color kDim{1, 1, 1, 0.62f};   // captions over values

// --- Settings ---

const Color kRowBg{1, 1, 1, 0.07f};
const Color kOff = Color::FromBytes(0x3A, 0x43, 0x50);

// A small table seen from above: the stock drawn on the hand's side. Sliced, with the stock in a
// corner that never stretches; drawn at the icon's 90 x 63, three quarters of the art's 120 x 84.
std::shared_ptr<const Sprite> HandSprite(bool right) {
    const int edge = RoundedSliceBorder(14, 3);
    // The stock lies 16..42 px in from its side and 14..40 from the top; the corner keeps a margin so
    // the stretched middle never samples its gold.
    constexpr int kStockCorner = 44;
    // The image is just the stock's corner, a 2 px stretchable middle and the plain border
    // opposite.
    const int w = kStockCorner + 2 + edge, h = kStockCorner + 2 + edge;
    engine::Image image = MakeRoundedRect(w, h, 14, Color{1, 1, 1, 0.10f}, 3, Color{1, 1, 1, 0.85f});
    // The right-hand version mirrors the left one: the 26 px square ends 16 px from its own side
    // in both.
    const int x0 = right ? w - 42 : 16, y0 = 14;
    for (int y = y0; y < y0 + 26; ++y)
        for (int x = x0; x < x0 + 26; ++x) {
            // Pixels are stored row by row with four bytes each. The gold is written over the
            // table's colour, not blended with it, so the stock is fully opaque.
            size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
            image.rgba[i] = 0xF2, image.rgba[i + 1] = 0xC1, image.rgba[i + 2] = 0x4E, image.rgba[i + 3] = 255;
        }
    // The wide border goes to the side that holds the stock, left or right, and to the top. With
    // the two swapped, the stock would lie partly in the stretched area.
    auto sprite = MakeSlicedSprite(std::move(image), right ? edge : kStockCorner, edge, right ? kStockCorner : edge,
                                   kStockCorner, right ? "Hand Right" : "Hand Left");
    // At 120 / 90 pixels a unit, the 44 px corner is drawn 33 units wide, which keeps the borders
    // in proportion on the smaller icon.
    sprite->pixelsPerUnit = 120.0f / 90.0f;
    return sprite;
}

// The caption serves both as the shown text and as part of the object's name. The label takes the
// left of the row, from 30 to 350, and the caller puts its control on the right.
GameObject* SettingRow(GameObject* panel, const std::string& caption, float y) {
    GameObject* row = &RoundedRect(panel, caption + " Row", {0.5f, 1}, {0, y}, {780, 120}, kRowBg)->gameObject();
    auto* label = Label(row, "Caption", caption, 44, true, {0, 0.5f}, {190, 0}, {320, 80});
    label->alignment = TextAnchor::MiddleLeft;
    return row;
}

// An ON/OFF pill; its controller paints it when it is enabled and after each click.
template <class Controller>
void OnOffPill(GameObject* row) {
    // The controller type must offer `background`, `label` and ButtonClicked; the row supplies
    // only the place for the pill.
    auto* go = Child(row, "Toggle", {1, 0.5f}, {-120, 0}, {200, 88});
    // The object stays inactive while it is put together, so the controller is first enabled by
    // the SetActive(true) at the end, when its background and label are set. Enabled earlier, it
    // would paint through unset fields.
    go->SetActive(false);
    auto* bg = go->AddComponent<ui::Image>();
    bg->sprite = RoundedWhite(16);
    bg->type = ui::Image::Type::Sliced;
    auto* controller = go->AddComponent<Controller>();
    controller->background = bg;
    controller->label = Label(go, "Text", "ON", 40, true, {0.5f, 0.5f}, {0, 0}, {190, 80});
    go->AddComponent<ui::Button>()->onClick.AddListener(Bind(controller, &Controller::ButtonClicked));
    go->SetActive(true);
}

// Returns the inner preview image, not the tile, because the picture is what the caller has to
// fill in.
ui::Image* PreviewTile(GameObject* panel, const std::string& caption, float x, float y, Vector2 previewSize,
                       std::function<void()> onClick) {
    auto* go = Child(panel, caption + " Tile", {0.5f, 1}, {x, y}, {256, 360});
    auto* bg = go->AddComponent<ui::Image>();
    bg->sprite = RoundedWhite(16);
    bg->type = ui::Image::Type::Sliced;
    bg->color = kRowBg;
    go->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    // The preview's top edge stays 24 below the tile's top whatever its height: a height of 266
    // puts the centre at -157 and the bottom at -290, still 12 above the caption's box.
    auto* preview = Child(go, "Preview", {0.5f, 1}, {0, -24 - previewSize.y / 2}, previewSize)->AddComponent<ui::Image>();
    preview->preserveAspect = true;
    preview->raycastTarget = false;
    Label(go, "Caption", caption, 28, true, {0.5f, 0}, {0, 36}, {248, 44}, kDim)->wrap = false;
    return preview;
}

} // namespace

// The panel order matters: the chooser is made after the settings panel and so lies over it. The
// handlers use a Ref or Bind to the manager.
GameSettingsManager* BuildSettingsPopup(GameObject* popups) {
    auto* holder = Fill(popups, "Settings");
    auto* settings = holder->AddComponent<GameSettingsManager>();
    settings->navigation = scenes::Navigation();

    // Both panels are shown and hidden through their canvas groups, and start hidden.
    auto makePanel = [&](const std::string& name, Vector2 size) {
        auto* root = Fill(holder, name);
        auto* group = root->AddComponent<ui::CanvasGroup>();
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
        Fill(root, "Dimmer")->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.55f};
        auto* panel = Child(root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
        // The shadow is 28 larger on each side, sits 14 lower and is made before the face, which
        // then covers its middle.
        auto* shadow = Child(panel, "Shadow", {0.5f, 0.5f}, {0, -14}, {size.x + 56, size.y + 56})->AddComponent<ui::Image>();
        shadow->sprite = MakeShadowSprite(32, 28);
        shadow->type = ui::Image::Type::Sliced;
        shadow->raycastTarget = false;
        auto* face = Fill(panel, "Face")->AddComponent<ui::Image>();
        face->sprite = RoundedWhite(32);
        face->type = ui::Image::Type::Sliced;
        face->color = kPanel;
        // The group is what shows and hides the popup; the panel is the parent for its contents.
        return std::pair{group, panel};
    };

    auto [settingGroup, panel] = makePanel("Setting Popup", {900, 1520});
    settings->popupSetting = settingGroup;
    PanelBackKey(&settingGroup->gameObject(), settingGroup, kPopupBackOrder, Bind(settings, &GameSettingsManager::ClosePopup));
    Label(panel, "Title", "SETTINGS", 64, true, {0.5f, 1}, {0, -90}, {800, 90});

    OnOffPill<SolitaireMusicButtonController>(SettingRow(panel, "Music", -210));
    OnOffPill<SolitaireSoundButtonController>(SettingRow(panel, "Sound", -350));

    GameObject* draw = SettingRow(panel, "Draw", -490);
    settings->drawOn = MakeRoundedSprite(16, kPrimary);
    settings->drawOff = MakeRoundedSprite(16, kOff);
    // The segments get no sprite here; the manager holds drawOn and drawOff for the chosen and the
    // other one. Together they span the same width as the hand button in the next row.
    auto segment = [&](const char* caption, float x, bool one) {
        auto* go = Child(draw, caption, {1, 0.5f}, {x, 0}, {212, 88});
        auto* image = go->AddComponent<ui::Image>();
        image->type = ui::Image::Type::Sliced;
        Label(go, "Text", caption, 34, true, {0.5f, 0.5f}, {0, 0}, {202, 80});
        Ref<GameSettingsManager> ref(settings);
        // The Ref is tested at click time, so a click that comes after the manager is gone does
        // nothing.
        go->AddComponent<ui::Button>()->onClick.AddListener([ref, one] {
            if (ref) ref->OnCardButtonPressed(one);
        });
        return image;
    };
    settings->draw1 = segment("1 CARD", -348, true);
    settings->draw3 = segment("3 CARDS", -126, false);

    GameObject* hand = SettingRow(panel, "Hand", -630);
    auto* handButton = Child(hand, "Hand Button", {1, 0.5f}, {-237, 0}, {434, 88});
    auto* handBg = handButton->AddComponent<ui::Image>();
    handBg->sprite = RoundedWhite(16);
    handBg->type = ui::Image::Type::Sliced;
    handBg->color = kOff;
    handButton->AddComponent<ui::Button>()->onClick.AddListener(Bind(settings, &GameSettingsManager::OnHandButtonPressed));
    settings->imgeHand = Child(handButton, "Icon", {0, 0.5f}, {60, 0}, {90, 63})->AddComponent<ui::Image>();
    settings->imgeHand->raycastTarget = false;
    settings->imgeHand->type = ui::Image::Type::Sliced;
    settings->handRightOn = HandSprite(true);
    settings->handLeftOn = HandSprite(false);
    settings->txtHand = Label(handButton, "Text", "Right Hand", 36, true, {0, 0.5f}, {245, 0}, {280, 80});

    Label(panel, "Themes", "THEMES", 32, true, {0.5f, 1}, {0, -770}, {700, 44}, kDim);
    Ref<GameSettingsManager> ref(settings);
    // `open` makes one handler for each theme kind. The inner lambda copies both the Ref and the
    // kind, so it doesn't depend on `open` or this function's locals once stored in a button.
    auto open = [ref](TypeCard kind) {
        return [ref, kind] {
            if (ref) ref->SpawnChoice(static_cast<int>(kind));
        };
    };
    // Tiles of 256 at steps of 272 leave a gap of 16 between them.
    settings->customCardFace = PreviewTile(panel, "CARD FACE", -272, -1000, {170, 238}, open(TypeCard::cardface));
    settings->customCardBack = PreviewTile(panel, "CARD BACK", 0, -1000, {170, 238}, open(TypeCard::cardback));
    settings->customBackground = PreviewTile(panel, "BACKGROUND", 272, -1000, {150, 266}, open(TypeCard::background));

    RoundButton(panel, "Done", "DONE", 44, kPrimary, {0.5f, 0}, {0, 110}, {440, 120},
                Bind(settings, &GameSettingsManager::ClosePopup));

    // The chooser: a title with the kind's logo, a grid of tiles, and the way back.
    auto [choiceGroup, choice] = makePanel("Choice Popup", {900, 1520});
    settings->popupChoice = choiceGroup;
    // The two close methods have similar names: ClosePopupsetting belongs to the chooser, for both
    // its back key and its BACK button, while ClosePopup belongs to the settings panel.
    PanelBackKey(&choiceGroup->gameObject(), choiceGroup, kPopupBackOrder, Bind(settings, &GameSettingsManager::ClosePopupsetting));
    // The title is centred on the panel; the logo stands left of the longest title.
    settings->imgelogo = Child(choice, "Logo", {0.5f, 1}, {-392, -90}, {64, 90})->AddComponent<ui::Image>();
    settings->imgelogo->preserveAspect = true;
    settings->imgelogo->raycastTarget = false;
    // The logos of the three kinds: the first theme of each.
    if (AllCardAndBg* catalogue = AllCardAndBg::Instance()) {
        settings->imagecf = GameSettingsManager::FacePreview(0);
        settings->imagecb = catalogue->GetCardBack(0);
        settings->imgebg = catalogue->GetBackGround(0);
    } else {
        // With no catalogue the three logo sprites stay unset, so the logo's object is switched
        // off instead of showing an empty image.
        settings->imgelogo->gameObject().SetActive(false);
    }
    // Room for the longest title at the tall screens' larger size, on one line.
    settings->choiceTxt = Label(choice, "Title", "", 64, true, {0.5f, 1}, {0, -90}, {690, 110});
    settings->choiceTxt->wrap = false;
    // The tiles lie on a grid in a scroll view (its viewport, then the grid); the view scrolls only
    // where a layout patch turns it on, and then shows three tiles a row.
    auto* view = Child(choice, "Scroll View", {0.5f, 1}, {0, -650}, {780, 880});
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    // The component is disabled rather than left out, so a layout patch can turn it on through
    // choiceScrollView.
    scroll->SetEnabled(false);
    settings->choiceScrollView = scroll;
    auto* viewport = Fill(view, "Viewport");
    viewport->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0};
    viewport->AddComponent<ui::Mask>();
    auto* content = Fill(viewport, "Content");
    scroll->content = content->GetComponent<ui::RectTransform>();
    auto* grid = content->AddComponent<ui::GridLayout>();
    grid->cellSize = {236, 330};
    grid->spacing = {36, 30};
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    // Two columns take 2 x 236 + 36 = 508 of the view's 780. Three take 3 x 236 + 2 x 36 = 780,
    // exactly the full width, so a wider cell or gap would no longer fit three.
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    settings->content = &content->transform();
    RoundButton(choice, "Back", "BACK", 44, kSecondary, {0.5f, 0}, {0, 110}, {440, 120},
                Bind(settings, &GameSettingsManager::ClosePopupsetting));

    // The tile template: a button over the theme's picture, with a gold frame as the chosen mark.
    auto* tile = Child(holder, "Choice Tile", {0.5f, 0.5f}, {0, 0}, {236, 330});
    auto* tileBg = tile->AddComponent<ui::Image>();
    tileBg->sprite = RoundedWhite(16);
    tileBg->type = ui::Image::Type::Sliced;
    tileBg->color = kRowBg;
    auto* control = tile->AddComponent<ChoiceCardControl>();
    control->isLock = true;
    // The picture leaves 20 free on each side, enough for the 8 wide gold frame to surround it
    // without touching.
    control->imgCard = Child(tile, "Picture", {0.5f, 0.5f}, {0, 0}, {196, 290})->AddComponent<ui::Image>();
    control->imgCard->preserveAspect = true;
    control->imgCard->raycastTarget = false;
    auto* mark = Fill(tile, "Chosen");
    control->imgchoice = mark->AddComponent<ui::CanvasGroup>();
    auto* frame = mark->AddComponent<ui::Image>();
    frame->sprite = MakeRoundedSprite(16, Color{0, 0, 0, 0}, 8, kGold);
    frame->type = ui::Image::Type::Sliced;
    // The frame covers the whole tile, so it must let raycasts through for the click to reach the
    // tile's button.
    frame->raycastTarget = false;
    control->button = tile->AddComponent<ui::Button>();
    // Inactive, the template itself is never seen; a copy made from it has to be activated before
    // it shows.
    tile->SetActive(false);
    settings->choiceTemplate = control;
    return settings;
}


} // namespace scenes
