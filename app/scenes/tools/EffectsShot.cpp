// Dev tool: draws one frame of the win cascade (and a few landing effects) on the felt with the
// software renderer and writes it to a PNG, to look at the effects without a window. Not a test.
//   effects_shot OUT.png [SECONDS] [EFFECT]   EFFECT: 6 four-point (default), 0 jump, 1 fly-out,
//                                             star (three star flights to the foundations)

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/art/ArtCatalogue.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "app/scenes/EffectsSceneData.h"
#include "app/scenes/GameResources.h"
#include "table/effects/SfxSolitaireManager.h"
#include "app/scenes/tools/CascadeCatalogue.h"

using namespace engine;

// Sets up the scene, starts the chosen effect, steps the app at 60 frames a second and saves only
// the last frame. Returns 0 on success, 1 if the PNG can't be saved and 2 if no output path is
// given.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: effects_shot OUT.png [SECONDS] [EFFECT]\n");
        return 2;
    }
    // Text that is not a number gives 0 here. The step loop then never runs, and the picture shows
    // the scene as the single step before the effect left it.
    const float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 2.0f;
    const bool stars = argc > 3 && std::string(argv[3]) == "star";
    // atoi also turns an unknown word into 0, so anything other than "star" or a number selects
    // the jump effect.
    const int effect = argc > 3 && !stars ? std::atoi(argv[3]) : 6;

    Log::SetEcho(false);
    Screen::SetSize(540, 960);
    SortingLayers::Define({"Background", "Default", "Effects"});
    App app;
    auto renderer = std::make_unique<SoftwareRenderer>();
    // Taken before the move, because renderer gives up its object on the next line and the save at
    // the end still needs the frame.
    SoftwareRenderer* sw = renderer.get();
    app.SetRenderer(std::move(renderer));

    art::ArtCatalogue artCat;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::FromBytes(11, 79, 37);
    auto* bg = GameObject::Create("bg")->AddComponent<SpriteRenderer>();
    bg->sprite = Sprite::FromImage(artCat.GetBackGround(0), "felt");
    bg->sortingLayerName = "Background";
    bg->transform().localScale = {2, 2, 1};

    BuildCascadeCatalogue(artCat);

    RegisterGameResources();
    EffectsSceneData::BuildSfxSolitaireManager();
    SfxSolitaireManager::FoundationSuits = {SolitaireCardInfo::Type::Heart, SolitaireCardInfo::Type::Clover,
                                          SolitaireCardInfo::Type::Tile, SolitaireCardInfo::Type::Pike};
    // Foundations along the top right, as the board lays them out for the right hand.
    std::vector<Transform*> foundations;
    for (int i = 0; i < 4; ++i) {
        GameObject* f = GameObject::Create("F" + std::to_string(i));
        foundations.push_back(&f->transform());
        f->tag = "Foundation";
        // The first term is -444, so the four x positions come out as 0, 148, 296 and 444, all at
        // y 700.
        f->transform().localPosition = {-6.0f * 148.0f / 2 + 148.0f * (i + 3) - 0.0f, 700.0f, 0.0f};
        GameObject::Create("slot", &f->transform());
        auto* marker = GameObject::Create("marker")->AddComponent<SpriteRenderer>();
        marker->sprite = Sprite::FromImage(artCat.FoundationMarker());
        // The marker is not a child of the foundation, so it has to copy the position. Neither has
        // a parent, so the local values match.
        marker->transform().localPosition = f->transform().localPosition;
    }
    // Runs one frame with the whole scene in place before any effect is requested. It is not
    // counted in SECONDS.
    app.Step(1.0f / 60.0f);
    if (stars) {
        for (int i = 0; i < 3; ++i) {
            GameObject* from = GameObject::Create("from");
            // The flights start at x -300, 0 and 300, with the middle one 80 higher at y -520.
            // They go to the first three foundations; the fourth gets none.
            from->transform().localPosition = {-300.0f + 300.0f * i, -600.0f + 80.0f * (i % 2), 0.0f};
            SfxSolitaireManager::ShowEffectStarMove(0, 1.0f, nullptr, &from->transform(), foundations[static_cast<size_t>(i)],
                                                    false, nullptr);
        }
    } else {
        SfxSolitaireManager::ShowEffectCard(effect, 0.0f, nullptr);
    }
    const float dt = 1.0f / 60.0f;
    // Set to 1 once the landings have been shown, so later passes through the loop don't start
    // them again.
    int landing = 0;
    // With the default 2 seconds this is about 120 steps, and the landings start just after t
    // passes 1.75, some 15 frames before the end. For a run shorter than 0.25 the threshold is
    // negative, so they start on the first pass.
    for (float t = 0; t < seconds; t += dt) {
        // A few landings late in the run, so they show mid-burst in the picture.
        if (!stars && landing == 0 && t > seconds - 0.25f) {
            SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Correct_Heart, {-380, -500, 0}, 1.0f);
            SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Correct_Diamond, {-120, -500, 0}, 1.0f);
            SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Correct_Spade, {140, -500, 0}, 1.0f);
            SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Card_Move, {380, -500, 0}, 1.0f);
            SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Collide_Star, {-250, -750, 0}, 1.0f);
            SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Correct_Club, {250, -750, 0}, 1.0f);
            landing = 1;
        }
        app.Step(dt);
    }
    std::string error;
    // frame() holds what the last step drew, so the save must come after the loop.
    if (!SavePng(sw->frame(), argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
