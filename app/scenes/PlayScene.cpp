/*
 * Builds the playing table's scene in one pass: camera, profile and settings objects, sounds, the
 * felt behind the board, the board template, and a canvas with a top and a bottom bar.
 * GameplaySceneController and PlayTableController sit on one object and get their labels and
 * buttons through fields, while the four buttons call PlayTableController directly. An art
 * catalogue is made before the board, since the board sprites and the button icons are both taken
 * from it. Music starts here too, if the setting allows it.
 */
#include "app/scenes/PlayScene.h"

#include <memory>
#include <string>

#include "app/art/ArtCatalogue.h"
#include "app/scenes/BoardTemplate.h"
#include "app/scenes/PlayTableController.h"
#include "app/sound/SoundSet.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameSettingsManager.h"
#include "screens/GameplaySceneController.h"
#include "screens/UserProfile.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/EffectsSceneData.h"
#include "table/effects/Sounds.h"
#include "table/views/SolitaireGameplayBackgroundController.h"

using namespace engine;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::FromBytes(0xF2, 0xC1, 0x4E);
const Color kBar = Color::FromBytes(0x10, 0x15, 0x1C, 0xB8);

ui::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    // Both anchors meet in one point, so sizeDelta is the real size. With the anchors apart it
    // would be added to the stretch of the parent.
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

ui::Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, bool bold,
                Vector2 anchor, Vector2 pos, Vector2 box, Color color = kWhite) {
    auto* go = GameObject::Create(name, parent);
    Place(go, anchor, pos, box);
    auto* t = go->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// An icon button with its caption under the icon, at least 96 px square to touch.
ui::Button* IconButton(Transform* parent, const std::string& name, const std::string& caption,
                       std::shared_ptr<const Sprite> icon, float x, ui::Text** captionOut = nullptr) {
    auto* go = GameObject::Create(name, parent);
    // Centred 100 px above the bottom edge, on the same line as the bottom bar, so the 160 px
    // button keeps 20 px of the 200 px bar above and below it.
    Place(go, {0.5f, 0.0f}, {x, 100.0f}, {200.0f, 160.0f});
    auto* panel = go->AddComponent<ui::Image>();
    panel->sprite = MakeRoundedSprite(28.0f, Color{1, 1, 1, 0.08f});
    panel->type = ui::Image::Type::Sliced;
    auto* button = go->AddComponent<ui::Button>();
    // Read before icon is moved into the image. After the move the pointer is null, and the
    // caption still has to know whether to sit under an icon or in the middle.
    const bool hasIcon = icon != nullptr;
    if (hasIcon) {
        auto* iconObject = GameObject::Create("Icon", &go->transform());
        Place(iconObject, {0.5f, 0.5f}, {0.0f, 22.0f}, {88.0f, 88.0f});
        auto* image = iconObject->AddComponent<ui::Image>();
        image->sprite = std::move(icon);
        image->raycastTarget = false;
    }
    // Below an icon the caption spans -74 to -30 while the icon spans -22 to 66, so the two do not
    // touch.
    ui::Text* text = Label(&go->transform(), "Caption", caption, 32, true, {0.5f, 0.5f}, {0.0f, hasIcon ? -52.0f : 0.0f},
                           {200.0f, 44.0f});
    if (captionOut) *captionOut = text;
    return button;
}

void FillSounds(Sounds& sounds) {
    sound::SoundSet set = sound::SynthesizeAll();
    // Has to come before the music is started, because that step moves set.Music out of the set.
    sounds.FillEmpty(set);
    if (GameSettingsManager::MusicIsOn())
        Audio::PlayMusic(std::make_shared<const AudioClip>(std::move(set.Music)), 1.0f, true);
}

} // namespace

void BuildPlayScene(Scene&) {
    auto* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -10};
    camera->AddComponent<Camera>()->backgroundColor = Color::FromBytes(0x0B, 0x4F, 0x25);

    GameObject::Create("UserProfile")->AddComponent<UserProfile>();
    GameObject::Create("GameSettingsManager")->AddComponent<GameSettingsManager>();
    auto* sounds = GameObject::Create("Sounds")->AddComponent<Sounds>();
    sounds->IsPersistence = true;
    FillSounds(*sounds);
    EffectsSceneData::BuildSfxSolitaireManager();

    art::ArtCatalogue art;
    scenes::BuildSpriteCatalogue(art);

    // The background in use lies under everything the board draws.
    auto* back = GameObject::Create("Background Canvas");
    back->AddComponent<ui::RectTransform>();
    auto* backCanvas = back->AddComponent<ui::Canvas>();
    backCanvas->renderMode = ui::Canvas::RenderMode::ScreenSpaceCamera;
    backCanvas->sortingLayerName = "Background";
    auto* felt = GameObject::Create("Background", &back->transform());
    felt->AddComponent<ui::RectTransform>()->Stretch();
    auto* feltImage = felt->AddComponent<ui::Image>();
    feltImage->raycastTarget = false;
    // No sprite is set on the felt image here; it is passed on as the first entry of
    // BackgroundImages.
    back->AddComponent<SolitaireGameplayBackgroundController>()->BackgroundImages.emplace_back(feltImage);

    auto* gameplay = GameObject::Create("Gameplay");
    auto* screen = gameplay->AddComponent<GameplaySceneController>();
    auto* table = gameplay->AddComponent<PlayTableController>();
    table->screen = screen;
    screen->SolitairePrefab = scenes::BuildBoardTemplate(&gameplay->transform(), scenes::MakeBoardSprites(art));
    table->SolitaireView = &GameObject::Create("SolitaireView", &gameplay->transform())->transform();

    auto* ui = GameObject::Create("Gameplay Canvas");
    ui->AddComponent<ui::RectTransform>();
    ui->AddComponent<ui::Canvas>()->sortingOrder = 10;
    screen->CanvasUI = ui;

    // Top bar: the mode, then score, time and moves in one row.
    auto* top = GameObject::Create("Top Bar", &ui->transform());
    Place(top, {0.5f, 1.0f}, {0.0f, -100.0f}, {1080.0f, 200.0f});
    auto* topPanel = top->AddComponent<ui::Image>();
    topPanel->sprite = WhiteSprite();
    topPanel->color = kBar;
    topPanel->raycastTarget = false;
    Label(&top->transform(), "Mode", "Classic", 64, true, {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 80.0f}, kGold);
    // The three boxes are 340 px wide and centred 340 px apart, so they meet edge to edge and span
    // 1020 of the bar's 1080 px.
    screen->txtScore = Label(&top->transform(), "Score", "Score 0", 40, true, {0.5f, 0.5f}, {-340.0f, -44.0f}, {340.0f, 56.0f});
    table->timeLabel = Label(&top->transform(), "Time", "Time 00:00", 40, true, {0.5f, 0.5f}, {0.0f, -44.0f}, {340.0f, 56.0f});
    table->movesLabel = Label(&top->transform(), "Moves", "Moves 0", 40, true, {0.5f, 0.5f}, {340.0f, -44.0f}, {340.0f, 56.0f});
    // Hangs from the canvas and not from a bar. It covers 250 to 330 px above the bottom edge,
    // clear of the bottom bar, which ends at 200.
    table->messageLabel = Label(&ui->transform(), "Message", "", 56, true, {0.5f, 0.0f}, {0.0f, 290.0f}, {1000.0f, 80.0f}, kGold);

    // Bottom bar: new deal, undo, hint (auto-complete once the game can finish itself), reshuffle.
    auto* bottom = GameObject::Create("Bottom Bar", &ui->transform());
    Place(bottom, {0.5f, 0.0f}, {0.0f, 100.0f}, {1080.0f, 200.0f});
    auto* bottomPanel = bottom->AddComponent<ui::Image>();
    bottomPanel->sprite = WhiteSprite();
    bottomPanel->color = kBar;
    bottomPanel->raycastTarget = false;
    // Captures the local catalogue by reference, so this lambda must not be kept beyond the
    // function.
    auto icon = [&](art::Icon which) { return Sprite::FromImage(art.IconImage(which), "icon"); };
    // Despite its name this is the canvas, so the buttons are siblings of the bottom bar, created
    // after it, and not its children. Centres 260 px apart leave 60 px between the 200 px buttons.
    Transform* bar = &ui->transform();
    ui::Button* newGame = IconButton(bar, "New", "New", icon(art::Icon::NewGame), -390.0f);
    ui::Button* undo = IconButton(bar, "Undo", "Undo", icon(art::Icon::Undo), -130.0f);
    ui::Text* hintCaption = nullptr;
    // The caption pointer is filled during this call, so hintLabel can only be set after it.
    ui::Button* hint = IconButton(bar, "Hint", "Hint", icon(art::Icon::Hint), 130.0f, &hintCaption);
    ui::Button* shuffle = IconButton(bar, "Reshuffle", "Reshuffle", nullptr, 390.0f);
    table->hintLabel = hintCaption;
    screen->NewGameButtonObject = newGame;
    screen->UndoButtonObject = undo;
    screen->HintButtonObject = hint;
    screen->SettingButtonObject = shuffle; // the reshuffle button stands where settings will be

    // Each handler holds its own copy of this Ref and tests it first, so a tap does nothing when
    // the Ref is empty.
    Ref<PlayTableController> t = table;
    newGame->onClick.AddListener([t] { if (t) t->NewDeal(); });
    undo->onClick.AddListener([t] { if (t) t->Undo(); });
    hint->onClick.AddListener([t] { if (t) t->Hint(); });
    shuffle->onClick.AddListener([t] { if (t) t->Reshuffle(); });
}
