#pragma once
// A headless app with the gameplay scene loaded as it is built for the game, the start-up root
// (placeholder ads, local statistics) and the dialog, at a fixed step. The preferences live in
// memory and the files in a folder of the test's own; both survive Restart, as stored files
// survive closing the window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/TempDir.h"
#include "engine/store/Settings.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "services/server/UserInfo.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingSaveData.h"

namespace engine::ads {
class AdOverlay;
}

namespace gameplay_test {

constexpr float kFrame = 0.02f;

class GameplayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the app (as closing the window does) and starts it again on the same preferences.
    void Restart();
    void Step(float seconds, float frame = kFrame);
    // Steps until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool StepUntil(F done, float seconds = 10.0f) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step(kFrame);
        }
        return done();
    }
    // Until the deal (or any card move) has ended and the buttons are unlocked.
    bool Settle();

    GameplaySceneController* Driver() const;
    SolitaireGameplayController* Board() const;
    SolitairePlayingData* Game() const;
    std::string Saved() const;
    std::optional<SolitairePlayingSaveData> SavedRecord() const;
    // Draws from the stock (always legal while the stock holds cards).
    void Draw();
    engine::ads::AdOverlay* Ads() const;
    // Closes whatever full-screen ad shows and waits for the next ones to load.
    void CloseAds();
    // The stored statistics record, and a record to store.
    Solitaire::Scripts::User_Profile::UserInfo Stats() const;
    void SetStats(int hint, int undo);

    std::unique_ptr<engine::App> app;
    engine::Prefs prefs;
    engine::Settings settings;
    // The data folder (the profile file lives there), the test's own.
    testsupport::TempDir dataDir;

private:
    std::filesystem::path previousDataDir;
    void Boot();
};

// A record of a game played to its end by the greedy play-out, or none when the deal is not won.
std::optional<SolitairePlayingSaveData> CompletedRecord();

} // namespace gameplay_test
