// The board's host in the game: the scene hands it to every board, and it reads the stored settings
// (a missing key reads as on, 1 is on, anything else off) and the profile's themes, and forwards the
// board's calls to the screen.
#include <gtest/gtest.h>

#include <optional>

#include "screens/profile/UserProfile.h"
#include "table/host/BoardHost.h"
#include "tests/screens/gameplay/GameplayFixture.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {
namespace {

class GameplayBoardHostTest : public GameplayFixture {
protected:
    // Reads the host through the current board, so a board must already be on screen: each test
    // calls PlayClassic() first.
    BoardHost& Host() { return Board()->host(); }
    void PlayClassic() {
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        Driver()->StartMiniGameplay();
        ASSERT_TRUE(Settle());
    }
};

TEST_F(GameplayBoardHostTest, EveryBoardOnScreenReachesTheScreenThroughItsHost) {
    PlayClassic();
    ASSERT_TRUE(Board()->Host) << "the scene hands the template its host; clones keep it";
    EXPECT_EQ(Host().SolitairePrefab(), Driver()->SolitairePrefab.Get());
    EXPECT_EQ(Host().StopEffectWinButtonObject(), Driver()->StopEffectWinButtonObject.Get());
    EXPECT_EQ(Host().CanvasUI(), Driver()->CanvasUI.Get());

    // The count is changed on the driver after the deal and read back through the host, so a value
    // copied when the board was made would fail here. 2 differs from the resting 0, which is put
    // back for the steps below.
    Driver()->OverlapPlayingCount = 2;
    EXPECT_EQ(Host().OverlapPlayingCount(), 2);
    Driver()->OverlapPlayingCount = 0;

    // The flag is the inverse of the argument: false, buttons locked, reads as an animation
    // running, and true clears it again. The flag is static, so the driver's class and the host
    // must agree on it.
    Host().SetButtonInteract(false);
    EXPECT_TRUE(GameplaySceneController::isHasAnim);
    EXPECT_TRUE(Host().isHasAnim());
    Host().SetButtonInteract(true);
    EXPECT_FALSE(Host().isHasAnim());

    Host().UpdateScore(42);
    EXPECT_EQ(Driver()->txtScore->text, "Score 42");
}

TEST_F(GameplayBoardHostTest, SettingsAndThemesAreReadFromTheirStoredKeys) {
    PlayClassic();
    // One row: `stored` is the value written under `key`, with nullopt for a key that is absent,
    // and `on` is what the host must then answer.
    struct Case {
        const char* key;
        std::optional<int> stored;
        bool on;
    };
    const Case cases[] = {
        {"IS_1_CARD_KEY", std::nullopt, true}, {"IS_1_CARD_KEY", 0, false}, {"IS_1_CARD_KEY", 1, true},
        {"IS_RIGHT_HAND_KEY", std::nullopt, true}, {"IS_RIGHT_HAND_KEY", 0, false},
        {"MUSIC_STATUS_KEY", 0, false}, {"MUSIC_STATUS_KEY", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.stored ? " = " + std::to_string(*c.stored) : " missing"));
        // Deleting first makes the nullopt rows truly missing, whatever the game or an earlier row
        // left under the key.
        prefs.DeleteKey(c.key);
        if (c.stored) prefs.SetInt(c.key, *c.stored);
        // Copied to a std::string so that == compares the characters; on two const char* it would
        // compare addresses.
        const std::string key = c.key;
        if (key == "IS_1_CARD_KEY") {
            EXPECT_EQ(Host().Is1Card(), c.on);
        } else if (key == "MUSIC_STATUS_KEY") {
            EXPECT_EQ(Host().MusicIsOn(), c.on);
        } else {
            // A key without a branch of its own lands here, so a new setting in the table needs
            // one. Both right-hand getters must give the same answer.
            EXPECT_EQ(Host().IsRightHand(), c.on);
            EXPECT_EQ(Host().SettingsIsRightHand(), c.on);
        }
    }

    UserProfile* profile = CoreGame::Locator<UserProfile>::Instance();
    ASSERT_NE(profile, nullptr);
    // Three different numbers, so a getter wired to the wrong theme shows: a card back read from
    // the card face would give 2, not 1.
    profile->SetInUseCardFace(2);
    profile->SetInUseCardback(1);
    profile->SetInUseBackground(3);
    EXPECT_EQ(Host().InUseCardFace(), 2);
    EXPECT_EQ(Host().InUseCardback(), 1);
    EXPECT_EQ(Host().InUseBackground(), 3);
}

}  // namespace
}  // namespace gameplay_test
