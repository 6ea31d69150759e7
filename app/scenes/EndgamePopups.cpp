#include "app/scenes/EndgamePopups.h"

#include <memory>
#include <string>

#include "app/art/CardArt.h"
#include "app/scenes/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ChoiceCardControl.h"
#include "screens/GameSettingsManager.h"
#include "screens/GameplaySceneController.h"
#include "screens/PopupAnimation.h"
#include "screens/PopupRating.h"
#include "screens/PopupYouWinClassic.h"
#include "screens/PopupYouWinStage.h"
#include "screens/SettingToggleButtons.h"
#include "table/views/AllCardAndBg.h"

using namespace engine;
using namespace scenekit;

namespace scenes {

namespace {

const Color kDim{1, 1, 1, 0.62f};   // captions over values
const Color kRowFill{1, 1, 1, 0.06f};

template <class T, class F>
std::function<void()> Bind(T* target, F fn) {
    Ref<T> ref(target);
    return [ref, fn] {
        if (ref) (ref.Get()->*fn)();
    };
}

std::shared_ptr<const Sprite> StarSprite() {
    static std::shared_ptr<Sprite> star = Sprite::FromImage(art::Star(192), "Star");
    return star;
}

std::shared_ptr<const Sprite> RoundedWhite(float radius) {
    static std::shared_ptr<Sprite> big = MakeRoundedSprite(32, kWhite);
    static std::shared_ptr<Sprite> small = MakeRoundedSprite(16, kWhite);
    return radius >= 32 ? big : small;
}

ui::Image* RoundedRect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, float radius = 16) {
    auto* image = Child(parent, name, anchor, pos, size)->AddComponent<ui::Image>();
    image->sprite = RoundedWhite(radius);
    image->type = ui::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The standard popup grown to `size`: the title and buttons keep their places at the panel's
// top and bottom.
Popup TallPopup(GameObject* parent, const std::string& name, const std::string& title,
                const std::string& primary, const std::string& secondary, Vector2 size) {
    Popup p = MakePopup(parent, name, title, "", primary, kPrimary, secondary);
    GameObject& panel = p.title->transform().parent()->gameObject();
    panel.GetComponent<ui::RectTransform>()->sizeDelta = size;
    if (auto* shadow = panel.transform().Find("Shadow"))
        shadow->gameObject().GetComponent<ui::RectTransform>()->sizeDelta = {size.x + 56, size.y + 56};
    p.body->gameObject().SetActive(false);
    return p;
}

// A caption over a value, centred at `x` below the panel's top.
ui::Text* Stat(GameObject* panel, const std::string& caption, float x, float y) {
    Label(panel, caption + " Caption", caption, 32, true, {0.5f, 1}, {x, y}, {340, 44}, kDim);
    return Label(panel, caption + " Value", "0", 64, true, {0.5f, 1}, {x, y - 64}, {340, 80});
}

// The result popups show their numbers as they open.
void FillOnShow(PopupAnimation* animation, std::function<void()> fill) {
    animation->popupEvent.onShow.AddListener(std::move(fill));
}

void BuildClassic(GameObject* popups, ResultPopups& out) {
    auto* holder = Fill(popups, "You Win Classic");
    auto* result = holder->AddComponent<PopupYouWinClassic>();
    Popup p = TallPopup(holder, "Popup", "YOU WIN!", "NEW GAME", "", {860, 1160});
    GameObject* panel = &p.title->transform().parent()->gameObject();
    p.title->color = kGold;
    p.secondary->gameObject().SetActive(false);
    auto* primary = p.primary->GetComponent<ui::RectTransform>();
    primary->sizeDelta = {440, 120};
    primary->SetAnchoredPosition({0, 110});
    p.primary->onClick.AddListener(Bind(result, &PopupYouWinClassic::OnRetry));
    result->popup = p.animation;
    result->color_congratulations = kGold;

    result->txt_congratulations =
        Label(panel, "Congratulations", "CONGRATULATIONS!", 44, true, {0.5f, 1}, {0, -195}, {780, 120});
    result->txt_moves = Stat(panel, "MOVES", -200, -300);
    result->txt_time = Stat(panel, "TIME", 200, -300);
    Label(panel, "Best Times", "BEST TIMES", 32, true, {0.5f, 1}, {0, -510}, {700, 44}, kDim);
    Ref<ui::Text>* tops[3] = {&result->txt_top_1, &result->txt_top_2, &result->txt_top_3};
    for (int i = 0; i < 3; ++i) {
        float y = -600.0f - 116.0f * static_cast<float>(i);
        GameObject* row = &RoundedRect(panel, "Top " + std::to_string(i + 1), {0.5f, 1}, {0, y}, {700, 100}, kRowFill)
                               ->gameObject();
        Label(row, "Place", std::to_string(i + 1), 44, true, {0, 0.5f}, {70, 0}, {80, 80});
        *tops[i] = Label(row, "Time", "", 44, true, {1, 0.5f}, {-170, 0}, {300, 80});
    }
    FillOnShow(p.animation, Bind(result, &PopupYouWinClassic::SetData));
    out.classic = result;
}

void BuildStage(GameObject* popups, ResultPopups& out) {
    auto* holder = Fill(popups, "You Win Stage");
    auto* result = holder->AddComponent<PopupYouWinStage>();
    Popup p = TallPopup(holder, "Popup", "STAGE CLEAR!", "NEXT", "RETRY", {860, 1000});
    GameObject* panel = &p.title->transform().parent()->gameObject();
    p.title->color = kGold;
    p.primary->onClick.AddListener(Bind(result, &PopupYouWinStage::OnNext));
    p.secondary->onClick.AddListener(Bind(result, &PopupYouWinStage::OnRetry));
    result->BtnRetry = &p.secondary->gameObject();
    result->popup = p.animation;

    result->txt_stage = Label(panel, "Stage", "STAGE 1", 48, true, {0.5f, 1}, {0, -180}, {700, 70});
    // Unlit stars are tinted black; the faint slot behind each keeps their shape readable.
    for (int i = 0; i < 3; ++i) {
        float x = (static_cast<float>(i) - 1.0f) * 200.0f;
        float y = i == 1 ? -340.0f : -370.0f; // the middle star stands a little higher
        float size = i == 1 ? 190.0f : 160.0f;
        auto* slot = Child(panel, "Star Slot " + std::to_string(i + 1), {0.5f, 1}, {x, y}, {size + 14, size + 14})
                         ->AddComponent<ui::Image>();
        slot->sprite = StarSprite();
        slot->color = Color{1, 1, 1, 0.18f};
        slot->raycastTarget = false;
        auto* star = Child(panel, "Star " + std::to_string(i + 1), {0.5f, 1}, {x, y}, {size, size})
                         ->AddComponent<ui::Image>();
        star->sprite = StarSprite();
        star->raycastTarget = false;
        result->Stars.emplace_back(star);
    }
    result->txt_moves = Stat(panel, "MOVES", -200, -560);
    result->txt_time = Stat(panel, "TIME", 200, -560);
    FillOnShow(p.animation, Bind(result, &PopupYouWinStage::SetData));
    out.stage = result;
}

void BuildRating(GameObject* popups, ResultPopups& out) {
    auto* holder = Fill(popups, "Rating");
    auto* rating = holder->AddComponent<PopupRating>();
    Popup p = MakePopup(holder, "Popup", "ENJOYING KLONDIKE?",
                        "A few stars on the store page help us make the game better.", "RATE NOW", kPrimary,
                        "LATER");
    GameObject* panel = &p.title->transform().parent()->gameObject();
    for (int i = 0; i < 5; ++i) {
        auto* star = Child(panel, "Star " + std::to_string(i + 1), {0.5f, 1},
                           {(static_cast<float>(i) - 2.0f) * 96.0f, -330}, {84, 84})
                         ->AddComponent<ui::Image>();
        star->sprite = StarSprite();
        star->raycastTarget = false;
    }
    p.body->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -210});
    p.body->fontSize = 36;
    p.primary->onClick.AddListener(Bind(rating, &PopupRating::OnYes));
    p.secondary->onClick.AddListener(Bind(rating, &PopupRating::OnNo));
    rating->popup = p.animation;
    out.rating = rating;
}

// --- Settings ---

const Color kRowBg{1, 1, 1, 0.07f};
const Color kOff = Color::FromBytes(0x3A, 0x43, 0x50);

// A small table seen from above: the stock drawn on the hand's side.
std::shared_ptr<const Sprite> HandSprite(bool right) {
    engine::Image image = MakeRoundedRect(120, 84, 14, Color{1, 1, 1, 0.10f}, 3, Color{1, 1, 1, 0.85f});
    const int x0 = right ? 78 : 16, y0 = 14;
    for (int y = y0; y < y0 + 26; ++y)
        for (int x = x0; x < x0 + 26; ++x) {
            size_t i = (static_cast<size_t>(y) * 120 + static_cast<size_t>(x)) * 4;
            image.rgba[i] = 0xF2, image.rgba[i + 1] = 0xC1, image.rgba[i + 2] = 0x4E, image.rgba[i + 3] = 255;
        }
    return Sprite::FromImage(std::move(image), right ? "Hand Right" : "Hand Left");
}

GameObject* SettingRow(GameObject* panel, const std::string& caption, float y) {
    GameObject* row = &RoundedRect(panel, caption + " Row", {0.5f, 1}, {0, y}, {780, 120}, kRowBg)->gameObject();
    auto* label = Label(row, "Caption", caption, 44, true, {0, 0.5f}, {190, 0}, {320, 80});
    label->alignment = TextAnchor::MiddleLeft;
    return row;
}

// An ON/OFF pill; its controller paints it when it is enabled and after each click.
template <class Controller>
void OnOffPill(GameObject* row) {
    auto* go = Child(row, "Toggle", {1, 0.5f}, {-120, 0}, {200, 88});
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

ui::Image* PreviewTile(GameObject* panel, const std::string& caption, float x, float y, Vector2 previewSize,
                       std::function<void()> onClick) {
    auto* go = Child(panel, caption + " Tile", {0.5f, 1}, {x, y}, {236, 360});
    auto* bg = go->AddComponent<ui::Image>();
    bg->sprite = RoundedWhite(16);
    bg->type = ui::Image::Type::Sliced;
    bg->color = kRowBg;
    go->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
    auto* preview = Child(go, "Preview", {0.5f, 1}, {0, -24 - previewSize.y / 2}, previewSize)->AddComponent<ui::Image>();
    preview->preserveAspect = true;
    preview->raycastTarget = false;
    Label(go, "Caption", caption, 28, true, {0.5f, 0}, {0, 36}, {230, 44}, kDim)->wrap = false;
    return preview;
}

} // namespace

GameSettingsManager* BuildSettingsPopup(GameObject* popups) {
    auto* holder = Fill(popups, "Settings");
    auto* settings = holder->AddComponent<GameSettingsManager>();

    // Both panels are shown and hidden through their canvas groups, and start hidden.
    auto makePanel = [&](const std::string& name, Vector2 size) {
        auto* root = Fill(holder, name);
        auto* group = root->AddComponent<ui::CanvasGroup>();
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
        Fill(root, "Dimmer")->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.55f};
        auto* panel = Child(root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
        auto* shadow = Child(panel, "Shadow", {0.5f, 0.5f}, {0, -14}, {size.x + 56, size.y + 56})->AddComponent<ui::Image>();
        shadow->sprite = MakeShadowSprite(32, 28);
        shadow->type = ui::Image::Type::Sliced;
        shadow->raycastTarget = false;
        auto* face = Fill(panel, "Face")->AddComponent<ui::Image>();
        face->sprite = RoundedWhite(32);
        face->type = ui::Image::Type::Sliced;
        face->color = kPanel;
        return std::pair{group, panel};
    };

    auto [settingGroup, panel] = makePanel("Setting Popup", {900, 1520});
    settings->popupSetting = settingGroup;
    Label(panel, "Title", "SETTINGS", 64, true, {0.5f, 1}, {0, -90}, {800, 90});

    OnOffPill<SolitaireMusicButtonController>(SettingRow(panel, "Music", -210));
    OnOffPill<SolitaireSoundButtonController>(SettingRow(panel, "Sound", -350));

    GameObject* draw = SettingRow(panel, "Draw", -490);
    settings->drawOn = MakeRoundedSprite(16, kPrimary);
    settings->drawOff = MakeRoundedSprite(16, kOff);
    auto segment = [&](const char* caption, float x, bool one) {
        auto* go = Child(draw, caption, {1, 0.5f}, {x, 0}, {200, 88});
        auto* image = go->AddComponent<ui::Image>();
        image->type = ui::Image::Type::Sliced;
        Label(go, "Text", caption, 36, true, {0.5f, 0.5f}, {0, 0}, {190, 80});
        Ref<GameSettingsManager> ref(settings);
        go->AddComponent<ui::Button>()->onClick.AddListener([ref, one] {
            if (ref) ref->OnCardButtonPressed(one);
        });
        return image;
    };
    settings->draw1 = segment("1 CARD", -336, true);
    settings->draw3 = segment("3 CARDS", -120, false);

    GameObject* hand = SettingRow(panel, "Hand", -630);
    auto* handButton = Child(hand, "Hand Button", {1, 0.5f}, {-228, 0}, {416, 88});
    auto* handBg = handButton->AddComponent<ui::Image>();
    handBg->sprite = RoundedWhite(16);
    handBg->type = ui::Image::Type::Sliced;
    handBg->color = kOff;
    handButton->AddComponent<ui::Button>()->onClick.AddListener(Bind(settings, &GameSettingsManager::OnHandButtonPressed));
    settings->imgeHand = Child(handButton, "Icon", {0, 0.5f}, {60, 0}, {90, 63})->AddComponent<ui::Image>();
    settings->imgeHand->raycastTarget = false;
    settings->handRightOn = HandSprite(true);
    settings->handLeftOn = HandSprite(false);
    settings->txtHand = Label(handButton, "Text", "Right Hand", 36, true, {0, 0.5f}, {245, 0}, {280, 80});

    Label(panel, "Themes", "THEMES", 32, true, {0.5f, 1}, {0, -770}, {700, 44}, kDim);
    Ref<GameSettingsManager> ref(settings);
    auto open = [ref](TypeCard kind) {
        return [ref, kind] {
            if (ref) ref->SpawnChoice(static_cast<int>(kind));
        };
    };
    settings->customCardFace = PreviewTile(panel, "CARD FACE", -256, -1000, {170, 238}, open(TypeCard::cardface));
    settings->customCardBack = PreviewTile(panel, "CARD BACK", 0, -1000, {170, 238}, open(TypeCard::cardback));
    settings->customBackground = PreviewTile(panel, "BACKGROUND", 256, -1000, {150, 266}, open(TypeCard::background));

    RoundButton(panel, "Done", "DONE", 44, kPrimary, {0.5f, 0}, {0, 110}, {440, 120},
                Bind(settings, &GameSettingsManager::ClosePopup));

    // The chooser: a title with the kind's logo, a grid of tiles, and the way back.
    auto [choiceGroup, choice] = makePanel("Choice Popup", {900, 1520});
    settings->popupChoice = choiceGroup;
    settings->imgelogo = Child(choice, "Logo", {0.5f, 1}, {-300, -90}, {64, 90})->AddComponent<ui::Image>();
    settings->imgelogo->preserveAspect = true;
    settings->imgelogo->raycastTarget = false;
    // The logos of the three kinds: the first theme of each.
    if (AllCardAndBg* catalogue = AllCardAndBg::Instance()) {
        settings->imagecf = GameSettingsManager::FacePreview(0);
        settings->imagecb = catalogue->GetCardBack(0);
        settings->imgebg = catalogue->GetBackGround(0);
    } else {
        settings->imgelogo->gameObject().SetActive(false);
    }
    settings->choiceTxt = Label(choice, "Title", "", 64, true, {0.5f, 1}, {40, -90}, {560, 90});
    auto* content = Child(choice, "Content", {0.5f, 1}, {0, -650}, {780, 880});
    auto* grid = content->AddComponent<ui::GridLayout>();
    grid->cellSize = {300, 420};
    grid->spacing = {60, 40};
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    settings->content = &content->transform();
    RoundButton(choice, "Back", "BACK", 44, kSecondary, {0.5f, 0}, {0, 110}, {440, 120},
                Bind(settings, &GameSettingsManager::ClosePopupsetting));

    // The tile template: a button over the theme's picture, with a gold frame as the chosen mark.
    auto* tile = Child(holder, "Choice Tile", {0.5f, 0.5f}, {0, 0}, {300, 420});
    auto* tileBg = tile->AddComponent<ui::Image>();
    tileBg->sprite = RoundedWhite(16);
    tileBg->type = ui::Image::Type::Sliced;
    tileBg->color = kRowBg;
    auto* control = tile->AddComponent<ChoiceCardControl>();
    control->isLock = true;
    control->imgCard = Child(tile, "Picture", {0.5f, 0.5f}, {0, 0}, {240, 360})->AddComponent<ui::Image>();
    control->imgCard->preserveAspect = true;
    control->imgCard->raycastTarget = false;
    auto* mark = Fill(tile, "Chosen");
    control->imgchoice = mark->AddComponent<ui::CanvasGroup>();
    auto* frame = mark->AddComponent<ui::Image>();
    frame->sprite = MakeRoundedSprite(16, Color{0, 0, 0, 0}, 8, kGold);
    frame->type = ui::Image::Type::Sliced;
    frame->raycastTarget = false;
    control->button = tile->AddComponent<ui::Button>();
    tile->SetActive(false);
    settings->choiceTemplate = control;
    return settings;
}


ResultPopups BuildResultPopups(GameObject* popups, GameplaySceneController* screen) {
    ResultPopups out;
    BuildClassic(popups, out);
    BuildStage(popups, out);
    BuildRating(popups, out); // above the result popups: it opens first and they follow
    if (screen) {
        screen->ShowWinResult = [](GameMode mode) {
            if (mode == GameMode::STAGE) PopupYouWinStage::Active();
            else PopupYouWinClassic::Active();
        };
    }
    return out;
}

} // namespace scenes
