/*
 * Builds the loading screen: it registers the game's resources and creates the sound table, then
 * sets out a canvas with a title, a caption and a progress bar. The bar is a rounded track with a
 * gold fill image on it, and LoadingScene receives that fill, empty at the start, as its
 * loadingBar.
 */
#include "app/scenes/ScreenKit.h"
#include "app/scenes/GameResources.h"
#include "app/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "screens/home/LoadingScene.h"
#include "table/effects/Sounds.h"
#include "toolkit/layout/FitResoLoading.h"

using namespace engine;
using namespace scenekit;
using namespace uikit;

void BuildLoadingScene(Scene&) {
    RegisterGameResources();
    EnsureTallScreenFrame();
    MakeCamera();
    // The sound table is made here, once; it keeps itself across the later loads.
    GameObject::Create("- Sounds")->AddComponent<Sounds>()->Initialize();

    auto* canvas = MakeCanvas("Loading Canvas", 0);
    Felt(canvas);
    AddTitle(canvas, 360);

    // The track is 760 by 36 and the fill 748 by 24, so a 6 px rim shows all round. Each radius,
    // 18 and 12, is half the height, which makes the ends fully round.
    auto* track = Child(canvas, "Loading Bar", {0.5f, 0.0f}, {0, 420}, {760, 36});
    auto* trackImage = track->AddComponent<ui::Image>();
    trackImage->sprite = RoundedPanelSprite(760, 36, 18, Color{0, 0, 0, 0.4f});
    trackImage->type = ui::Image::Type::Sliced;
    // Drawn at its own size: a filled image crops its sprite rather than slicing it.
    auto* fill = Child(track, "Fill", {0.5f, 0.5f}, {0, 0}, {748, 24})->AddComponent<ui::Image>();
    fill->sprite = Sprite::FromImage(MakeRoundedRect(748, 24, 12, kGold), "Bar Fill");
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Horizontal;
    fill->fillOrigin = ui::Image::OriginLeft;
    fill->fillAmount = 0;
    Label(canvas, "Caption", "Shuffling the deck...", 36, false, {0.5f, 0.0f}, {0, 340}, {900, 60},
          Color{1, 1, 1, 0.75f});

    canvas->AddComponent<FitResoLoading>();
    auto* loading = canvas->AddComponent<LoadingScene>();
    loading->loadingBar = fill;
}
