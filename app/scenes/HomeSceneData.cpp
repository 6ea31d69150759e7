#include "app/scenes/BackKeys.h"
#include "app/scenes/LevelPanels.h"
#include "app/scenes/ScreenKit.h"
#include "app/scenes/Scenes.h"
#include "app/scenes/TableMusic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/scenes/Navigation.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeScreenNavigation.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupQuitGame.h"
#include "screens/profile/UserProfile.h"

using namespace engine;
using namespace scenekit;
using namespace uikit;

namespace {

// Binds a control to a member of the home screen; the handle keeps a click after the screen has
// gone from doing harm.
std::function<void()> Bind(HomeScene* home, void (HomeScene::*fn)()) {
    Ref<HomeScene> ref(home);
    return [ref, fn] {
        if (ref) (ref.Get()->*fn)();
    };
}

void BuildQuitPrompt(GameObject* canvas) {
    auto* holder = Fill(canvas, "Quit Game");
    auto* quit = holder->AddComponent<PopupQuitGame>();
    Popup popup = MakePopup(holder, "Popup", "Quit game?", "Do you want to close the game?", "Quit",
                            kDanger, "Stay");
    quit->popup = popup.animation;
    PopupBackKey(popup.animation, &PopupQuitGame::Deactive);
    Ref<PopupQuitGame> ref(quit);
    popup.primary->onClick.AddListener([ref] {
        if (ref) ref->OnYes();
    });
    popup.secondary->onClick.AddListener([ref] {
        if (ref) ref->OnNo();
    });
}

}  // namespace

void BuildHomeScene(Scene&) {
    EnsureTallScreenFrame();
    MakeCamera();
    // The profile wakes with home, before the gameplay screen and the board read its themes.
    GameObject::Create("UserProfile")->AddComponent<UserProfile>()->navigation = scenes::Navigation();
    // Home stays loaded for the whole run, and so does the music it starts.
    GameObject::Create("Music")->AddComponent<TableMusic>();
    // Under the board: the gameplay screen's felt covers it while a game is on screen.
    auto* canvas = MakeCanvas("Home Canvas", 0, true, "Background");
    auto* home = canvas->AddComponent<HomeScene>();
    // The screens below home reach it through the navigation.
    scenes::Navigation()->home = std::make_shared<HomeScreenNavigation>(home);
    home->HomeCanvas = canvas->GetComponent<ui::Canvas>();
    // The maker's store page, unless the settings give More Games a link of its own.
    const Settings& settings = Settings::Current();
    home->more_game_link = settings.GetString("more_games_link");
    if (home->more_game_link.empty()) home->more_game_link = settings.GetString("maker_store_link");
    Felt(canvas);

    home->userName = Label(canvas, "Welcome", "", 40, false, {0.5f, 1.0f}, {0, -84}, {1000, 64},
                           Color{1, 1, 1, 0.85f});
    home->userName->ellipsis = true;  // the player's or the server's name, of any length
    AddTitle(canvas, 520);

    // Over the whole screen, so that the bottom row stands on the window's bottom edge.
    auto* group = Fill(canvas, "Group Control Button");
    home->groupControlButton = group;
    const Vector2 large{760, 164};
    RoundButton(group, "Classic", "Classic", 56, kPrimary, {0.5f, 0.5f}, {0, -40}, large, Bind(home, &HomeScene::OnClassic));
    auto* stages = RoundButton(group, "Stages", "Stages", 56, kSecondary, {0.5f, 0.5f}, {0, -230}, large,
                               Bind(home, &HomeScene::OnStage));
    // The unlocked-stage count rides on the stage button.
    auto* badge = Child(&stages->gameObject(), "Stage Count", {1.0f, 0.5f}, {-96, 0}, {112, 80});
    auto* badgeImage = badge->AddComponent<ui::Image>();
    badgeImage->sprite = MakeRoundedSprite(32, kWhite);
    badgeImage->type = ui::Image::Type::Sliced;
    badgeImage->color = kGold;
    badgeImage->raycastTarget = false;
    home->stageText = Label(badge, "Count", "1", 44, true, {0.5f, 0.5f}, {0, 0}, {112, 80},
                            Color::FromBytes(0x1B, 0x1B, 0x1F));
    RoundButton(group, "Daily Challenge", "Daily Challenge", 56, kSecondary, {0.5f, 0.5f}, {0, -420}, large,
                Bind(home, &HomeScene::OnDailyChallenge));

    // The row sits above the banner's strip (150 at the bottom), across the width inside the safe
    // margins.
    const Vector2 small{240, 130};
    const char* names[4] = {"Settings", "Leaderboard", "More Games", "Quit"};
    void (HomeScene::*handlers[4])() = {&HomeScene::OnSetting, &HomeScene::ShowLeaderboard, &HomeScene::OnMoreGame,
                                        &HomeScene::OnQuit};
    for (int i = 0; i < 4; ++i)
        RoundButton(group, names[i], names[i], 28, Color{0.06f, 0.08f, 0.11f, 0.72f}, {0.5f, 0.0f},
                    {(static_cast<float>(i) - 1.5f) * 264.0f, 300}, small, Bind(home, handlers[i]));

    // The calendar lies over the home buttons; the home screen shows it once the account is read.
    BuildDailyCalendar(MakeCanvas("Daily Challenge Canvas", 30));

    auto* popups = MakeCanvas("Home Popups", 50);
    BuildQuitPrompt(popups);
    // Back on the home screen asks before closing the game.
    BackKey(canvas, kHomeBackOrder, Bind(home, &HomeScene::OnQuit));
}

void BuildLevelSelectionScene(Scene&) {
    // Over home, under the popups; hidden until the stage button opens it.
    BuildLevelPanel(MakeCanvas("Level Selection Canvas", 20), MakeLevelAsset());
}
