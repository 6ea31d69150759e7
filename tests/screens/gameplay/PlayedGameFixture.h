#pragma once
// The whole game booted headless, with the back key, over a saved game that is nearly played out:
// the player finishes it with one move, or resumes it one move before every card lies face up.

#include <functional>
#include <optional>

#include "engine/input/Input.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/levels/PageManager.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupAutoComplete.h"
#include "table/SolitairePref.h"
#include "table/model/SolitairePlayingData.h"
#include "tests/screens/gameplay/BootFixture.h"
#include "tests/screens/gameplay/GameplayFixture.h"

namespace boot_test {

class PlayedGame : public GameplayBoot {
protected:
    using Record = SolitairePlayingSaveData;

    // Stores the won game less its moves from `keep` on; the first of them is kept for PlayNext.
    // A `playTime` of 0 or more replaces the time played so far.
    void StoreWonGameUpTo(size_t keep, float playTime = -1) {
        std::optional<Record> done = gameplay_test::CompletedRecord();
        ASSERT_TRUE(done);
        ASSERT_LT(keep, done->Moves->size());
        Record stored = *done;
        next = (*stored.Moves)[keep];
        stored.Moves->resize(keep);
        if (playTime >= 0) stored.Time = playTime;
        SolitairePref::Data.value(Record::ToString(stored));
    }
    // Its last move left to play.
    void StoreAlmostWon(float playTime = -1) {
        std::optional<Record> done = gameplay_test::CompletedRecord();
        ASSERT_TRUE(done);
        StoreWonGameUpTo(done->Moves->size() - 1, playTime);
    }
    // The number of moves after which every card of the won game lies face up.
    static size_t MovesUntilAutoCompletable() {
        std::optional<Record> done = gameplay_test::CompletedRecord();
        if (!done) return 0;
        for (size_t n = 0; n <= done->Moves->size(); ++n) {
            Record part = *done;
            part.Moves->resize(n);
            std::unique_ptr<SolitairePlayingData> game = SolitairePlayingData::FromSaveData(part);
            if (game && game->isAutocompleable()) return n;
        }
        return 0;
    }
    // Plays the move kept by StoreWonGameUpTo on the board on screen.
    void PlayNext() {
        ASSERT_TRUE(Board());
        std::optional<SolitairePlayingData::MoveInfo> move = SolitairePlayingData::SaveMoveToMoveInfo(*Board()->Data, next);
        ASSERT_TRUE(move);
        ASSERT_TRUE(Board()->MoveCard(*move));
    }
    // The back key, pressed and released as a player does.
    void Escape() {
        app->input().InjectKey(engine::KeyCode::Escape, true);
        app->input().InjectKey(engine::KeyCode::Escape, false);
        Step(0.6f);
    }
    // Whether the object at `path` is on (active in its scene).
    bool Shows(std::string_view path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    bool Showing(PopupAnimation* popup) const { return popup && popup->gameObject().activeInHierarchy() && popup->IsShowing(); }
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (done()) return true;
            app->Step(0.1f);
        }
        return done();
    }

    // Boots, opens stage 1 from level selection (its new deal's interstitial closed), plays
    // `firstDeal` on that deal, goes back and stores the stage's game nearly won, `playTime`
    // played; stage 1 then resumes it.
    void OpenStageOneNearlyWon(float playTime = -1, const std::function<void()>& firstDeal = {}) {
        Boot();
        CloseCalendar();
        ASSERT_TRUE(Press("Stages"));
        Step(0.5f);
        ClickStageOne();
        Step(1.0f);
        ASSERT_TRUE(CloseTheAd());
        Step(2.0f);
        ASSERT_TRUE(Board());
        if (firstDeal) firstDeal();
        ASSERT_TRUE(Press("Back"));
        ASSERT_TRUE(Press("Leave"));
        Step(0.5f);
        StoreAlmostWon(playTime);
        ClickStageOne();
        Step(2.0f);
        ASSERT_TRUE(Board());
    }
    void ClickStageOne() {
        LevelStageManager* stages = LevelStageManager::Instance();
        ASSERT_TRUE(stages && !stages->objecpage.empty());
        engine::GameObject* cell = &stages->objecpage[0]->ListLevelInPage[0]->btnChild->gameObject();
        Click(*cell);
    }
    // Declines the offer to finish by itself, plays the last move and waits out the cascade.
    void WinOnScreen(PopupAnimation* result) {
        if (PopupAutoComplete* offer = PopupAutoComplete::_instance.Get(); offer && Showing(offer->popup.Get())) {
            ASSERT_TRUE(Press("Not Now"));
        }
        Step(0.5f);
        ASSERT_NO_FATAL_FAILURE(PlayNext());
        ASSERT_TRUE(StepUntil([&] { return Showing(result); }, 30.0f)) << "the result popup opens after the cascade";
        Step(0.5f);
    }

    Record::MoveInfo next;
};

}  // namespace boot_test
