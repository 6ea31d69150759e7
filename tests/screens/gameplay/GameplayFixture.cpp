/*
 * Boots a headless app on the test's own preferences, settings and data folder, then gives tests
 * ways to pass time, play and look at the result. Storage is put in place before the first boot,
 * and a restart repeats only the boot, so what was stored is there to be read again. The accessors
 * look the scene's objects up on each call instead of keeping pointers, which a restart would
 * leave dangling. A separate helper plays a seeded deal to its end for tests that need a won game.
 */
#include "tests/screens/gameplay/GameplayFixture.h"

#include "app/scenes/GameplayScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "tests/screens/AdsWait.h"
#include "tests/screens/HeadlessGame.h"
#include "services/root/MainModule.h"
#include "services/server/StatsBackend.h"
#include "services/ui/MainModuleWrapper.h"
#include "table/SolitairePref.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {

using Script::KestrinModule::Scripts::MainModule;
using Solitaire::Scripts::User_Profile::LocalStatsBackend;
using Solitaire::Scripts::User_Profile::UserInfo;

void GameplayFixture::SetUp() {
    previousDataDir = testgame::UseOwn(prefs, settings, dataDir.path());
    // Must come before Boot, which already waits for ads to load.
    settings.LoadText(R"({"ads_load_delay_seconds": 0})");
    Boot();
}

void GameplayFixture::TearDown() { testgame::PutBack(app, previousDataDir); }

void GameplayFixture::Boot() {
    testgame::OpenHeadlessApp(app);
    engine::SceneManager::Register({"Gameplay", 0, &BuildGameplayScene});
    engine::SceneManager::LoadScene("Gameplay");
    MainModule::OnRuntimeMethodLoad();
    Step(0.1f);
    ads_test::WaitForAds(*app, kFrame);
}

void GameplayFixture::Restart() {
    // The old app is destroyed before Boot opens the next, so the two never overlap.
    app.reset();
    Boot();
}

void GameplayFixture::Step(float seconds, float frame) {
    // The margin absorbs rounding in the summed t: 0.1 s at 0.02 s gives five frames, where a sum
    // just under 0.1 would add a sixth.
    for (float t = 0; t < seconds - 1e-4f; t += frame) app->Step(frame);
}

bool GameplayFixture::Settle() {
    return StepUntil([this] {
        SolitaireGameplayController* board = Board();
        // No board counts as idle, so this also succeeds on the home screen.
        return !GameplaySceneController::isHasAnim && (!board || !board->isInBusy());
    });
}

GameplaySceneController* GameplayFixture::Driver() const {
    return CoreGame::Locator<GameplaySceneController>::Instance();
}

SolitaireGameplayController* GameplayFixture::Board() const {
    GameplaySceneController* driver = Driver();
    return driver ? driver->SolitaireGameplay.Get() : nullptr;
}

SolitairePlayingData* GameplayFixture::Game() const {
    GameplaySceneController* driver = Driver();
    return driver ? driver->Game() : nullptr;
}

std::string GameplayFixture::Saved() const { return SolitairePref::Data.value().value_or(""); }

std::optional<SolitairePlayingSaveData> GameplayFixture::SavedRecord() const {
    return SolitairePlayingSaveData::FromString(Saved());
}

void GameplayFixture::Draw() {
    SolitaireGameplayController* board = Board();
    // A failed assertion leaves only Draw; the calling test runs on.
    ASSERT_TRUE(board && board->Data);
    SolitaireGameplayController::MoveInfo draw = board->Data->Holder.GetReverseMove(board->Data->Difficulity);
    ASSERT_TRUE(board->MoveCard(draw));
    board->UpdateView();
}

engine::ads::AdOverlay* GameplayFixture::Ads() const { return engine::ads::AdOverlay::Find(); }

void GameplayFixture::CloseAds() {
    ads_test::CloseAds(*app, kFrame);
    Step(0.1f);
}

UserInfo GameplayFixture::Stats() const {
    return UserInfo::FromJson(prefs.GetString(LocalStatsBackend::kRecordKey)).value_or(UserInfo{});
}

void GameplayFixture::SetStats(int hint, int undo) {
    UserInfo record;
    record.hint = hint;
    record.undo = undo;
    // Replaces the whole record, so fields other than these two return to their defaults.
    prefs.SetString(LocalStatsBackend::kRecordKey, record.ToJson());
}

std::optional<SolitairePlayingSaveData> CompletedRecord() {
    // Seeded: the same deal every run, so the steps a test takes from it are the same too.
    SolitaireRandom random(2024);
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto deck = SolitairePlayingData::NewRandomCardListAccurated(1, 0.5f, random);
        SolitairePlayingData game(deck, 1);
        // The cap ends a play-out whose hints go round without winning; the next attempt then
        // deals again.
        for (int guard = 0; guard < 2000 && !game.isCompleted(); ++guard) {
            std::optional<SolitairePlayingData::MoveInfo> move = game.GetHintInfo();
            if (!move) break;
            // A hint at a non-zero offset in the Reverse holder is swapped for the ordinary
            // reverse move, and the next pass asks for a hint on the changed table.
            if (move->From->type == SolitaireHolderInfo::Type::Reverse && move->FromOffset != 0)
                *move = game.Holder.GetReverseMove(1);
            game.Holder.MoveCard(*move);
            game.Moves.push_back(*move);
        }
        if (game.isCompleted()) return game.CloneSaveData();
    }
    return std::nullopt;
}

} // namespace gameplay_test
