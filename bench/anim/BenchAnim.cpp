// One headless frame (update, tweens, routines, draw list) of a full board while cards fly.
#include <benchmark/benchmark.h>

#include <memory>

#include "table/board/BoardTemplate.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Table {
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
    SolitaireGameplayController* board = nullptr;

    Table() {
        engine::Log::SetEcho(false);
        app->SetRenderer(std::make_unique<engine::HeadlessRenderer>());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        auto* screen = engine::GameObject::Create("Gameplay")->AddComponent<GameplaySceneController>();
        SolitaireGameplayController* templ = BuildBoardTemplate(nullptr, BoardSprites{});
        screen->SolitairePrefab = templ;
        board = engine::Instantiate(*templ);
        board->gameObject().SetActive(true);
        screen->SolitaireGameplay = board;
        SolitairePlayingSaveData record;
        record.Difficulity = 1;
        for (const SolitaireCardInfo& c : SolitairePlayingData::NewCardList())
            record.CardList.push_back({c.ValueNumber(), c.TypeNumber()});
        board->Init(SolitairePlayingData::FromSaveData(record));
        board->Distribute();
        app->Step(kFrame);
    }

    // Cuts whatever flies and starts the deal again.
    void Redeal() {
        board->anim->StopAllCoroutines();
        for (const auto& tile : board->CardController->Cards) tile->ClearActions();
        app->Step(kFrame);
        board->anim->DistributeCard();
    }

    // Every card thrown off its place and gliding back on its own tween.
    void ScatterAll() {
        for (const auto& tile : board->CardController->Cards) {
            tile->ClearActions();
            tile->transform().SetPosition(tile->GetStaticPosition() + engine::Vector3{0.0f, -700.0f});
            SolitaireGameplayCardTileController* one[] = {tile.Get()};
            board->anim->MoveDragFail(one);
        }
    }
};

Table& Get() {
    static Table table;
    return table;
}

// Mid-deal: tableau cards leaving one after another, the rest waiting on the pack.
void BM_DealFrame(benchmark::State& state) {
    Table& t = Get();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            state.PauseTiming();
            t.Redeal();
            for (int i = 0; i < 20; ++i) t.app->Step(kFrame); // into the thick of it
            state.ResumeTiming();
        }
        t.app->Step(kFrame);
    }
}
BENCHMARK(BM_DealFrame);

// All 52 cards on their own glides at once.
void BM_FiftyTwoGlidesFrame(benchmark::State& state) {
    Table& t = Get();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 8 == 0) {
            state.PauseTiming();
            t.ScatterAll();
            t.app->Step(kFrame);
            state.ResumeTiming();
        }
        t.app->Step(kFrame);
    }
}
BENCHMARK(BM_FiftyTwoGlidesFrame);

} // namespace
