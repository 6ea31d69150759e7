#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "services/server/UserData.h"
#include "services/ui/CoreLeaderboard.h"
#include "services/ui/MainModuleWrapper.h"
#include "tests/services/ServicesFixture.h"
#include "tests/services/ui/ClickOn.h"
#include "toolkit/base/Locator.h"

using namespace engine;
using CoreGame::Loading::CoreLeaderboard;
using Sample::Scripts::Leaderboard::LeaderboardButton;
using Solitaire::Scripts::User_Profile::UserData;

namespace {

// The screens' framework canvas with its "PanelSafeArea", as the game's scenes have it.
class LeaderboardScreen : public ServicesFixture {
protected:
    LeaderboardScreen() {
        Script::KestrinModule::Scripts::MainModuleWrapper::Build();
        Step();
    }
    void ClickOn(const GameObject& go) {
        PressAndRelease(app, go);
        Step(3);
    }
    CoreLeaderboard* Open() {
        UserData().ShowLeaderBoard();
        Step(static_cast<int>(CoreTweenPosition::kSlideDuration / kStep) + 2);
        return CoreGame::Locator<CoreLeaderboard>::Instance();
    }
    std::vector<std::string> Captions(const CoreLeaderboard& board) const {
        std::vector<std::string> out;
        for (auto& tab : board.buttons) out.push_back(tab->tmpStringID->text);
        return out;
    }
    // The tab showing its selected sprite, -1 for none, -2 for more than one.
    int Selected(const CoreLeaderboard& board) const {
        int found = -1;
        for (size_t i = 0; i < board.buttons.size(); ++i) {
            const LeaderboardButton& tab = *board.buttons[i];
            if (tab.BtnImage->sprite == tab.select) found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }
};

}  // namespace

TEST_F(LeaderboardScreen, FiveTabsTheRememberedOneChosenAndKeptAcrossClosing) {
    prefs.SetInt(CoreLeaderboard::kLastIndexKey, 7);  // more than there are boards
    CoreLeaderboard* board = Open();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->gameObject().parentObject()->name, "PanelSafeArea");
    EXPECT_EQ(Captions(*board),
              (std::vector<std::string>{"MOST OF WIN", "MOST OF PLAYED", "CLASSIC", "CHALLENGE", "STAGE"}));
    EXPECT_EQ(prefs.GetInt(CoreLeaderboard::kLastIndexKey), 0);
    EXPECT_EQ(Selected(*board), 0);
    EXPECT_EQ(LogCount(" jorv.keld solitaire_most_win "), 1);
    EXPECT_TRUE(board->isShow) << "a board without a server loads as no rows";
    EXPECT_TRUE(board->items.empty());

    ClickOn(board->buttons[3]->gameObject());
    EXPECT_EQ(prefs.GetInt(CoreLeaderboard::kLastIndexKey), 3);
    EXPECT_EQ(Selected(*board), 3);

    ClickOn(board->buttonHome->gameObject());
    EXPECT_FALSE(board->isShow);
    EXPECT_EQ(Open(), board) << "the screen is made once and reused";
    EXPECT_EQ(Captions(*board).size(), 5u) << "the old tabs went back to the pool";
    EXPECT_EQ(Selected(*board), 3);
    EXPECT_TRUE(board->isShow);
}
