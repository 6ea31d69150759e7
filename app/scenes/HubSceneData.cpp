/*
 * Builds the hub page under the given canvas: a full-size root parked off to the right, carrying
 * the slider, the config source and the hub component. The builder creates the widgets and hands
 * their pointers to the hub's fields; it binds no click handlers itself. The button grid starts
 * empty, with one inactive button as the template and a one-entry JSON list as the local data.
 */
#include "app/scenes/HubSceneData.h"

#include <nlohmann/json.hpp>

#include "app/scenes/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Shapes.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ui/CorePlayGame.h"
#include "services/ui/CoreRemoteConfig.h"
#include "services/ui/CoreTweenPosition.h"
#include "services/ui/PlayGameButton.h"
#include "toolkit/ui/UiKit.h"

using namespace engine;
using namespace uikit;
using CoreGame::CorePlayGame;
using CoreGame::CoreRemoteConfig;
using CoreGame::PlayGameButton;

namespace {

constexpr Vector2 kButtonSize{820, 150};

// Without a server list the hub offers this game alone.
std::string FallbackList() {
    // Settings are read once, while the hub is being built, so later changes to them do not reach
    // this string.
    const Settings& s = Settings::Current();
    nlohmann::ordered_json app;
    app["appName"] = s.GetString("product_name", "Klondike");
    app["packageName"] = s.GetString("application_id");
    app["url"] = "none";
    nlohmann::ordered_json list;
    // The explicit array keeps "data" a list even with a single entry.
    list["data"] = nlohmann::ordered_json::array({app});
    return list.dump();
}

// The hub button's template: a pill whose face is this game's (blue) or a promoted app's (slate
// with a gold "AD" badge).
ui::Button* ButtonTemplate(GameObject* parent) {
    ui::Button* button = RoundButton(parent, "Play Button", "", kButtonTextSize, kWhite, {0.5f, 0.5f}, {0, 0}, kButtonSize,
                                 nullptr);
    auto* view = button->gameObject().AddComponent<PlayGameButton>();
    // Order matters: index 0 is this game's face, index 1 the promoted app's.
    view->sprites = {MakeRoundedSprite(40, kPrimary), MakeRoundedSprite(40, kSecondary, 3, kGold)};
    view->image = button->gameObject().GetComponent<ui::Image>();
    view->image->sprite = view->sprites[0];
    auto* badge = RoundedRect(&button->gameObject(), "Ads", {1.0f, 1.0f}, {-70, -28}, {96, 52}, kGold, 16);
    Label(&badge->gameObject(), "Text", "AD", 30, true, {0.5f, 0.5f}, {0, 0}, {96, 52},
          Color::FromBytes(0x10, 0x15, 0x1C));
    view->ads = &badge->gameObject();
    // Inactive, so the template itself is not drawn.
    button->gameObject().SetActive(false);
    return button;
}

}  // namespace

void BuildPlayHub(GameObject* canvas) {
    GameObject* go = Fill(canvas, "Play Hub");
    // A screen 1080 wide gives x = 4320; only x is changed, the axis the slider is set to move.
    go->transform().localPosition.x = static_cast<float>(4 * Screen::width());  // parked from the first frame
    auto* slider = go->AddComponent<CoreTweenPosition>();
    slider->moveX = true;
    auto* config = go->AddComponent<CoreRemoteConfig>();
    config->appDatasLocal = FallbackList();
    auto* hub = go->AddComponent<CorePlayGame>();
    hub->coreRemoteConfig = config;

    scenekit::Felt(go);
    scenekit::AddTitle(go, 640);
    hub->txtWelcome = Label(go, "Welcome", "WELCOME \n", 56, true, {0.5f, 0.5f}, {0, 210}, {960, 170});
    hub->txtWelcome->lineSpacing = 1.1f;
    hub->btnChangeUsername = RoundButton(go, "Change Name", "Change name", 40, kSecondary, {0.5f, 0.5f}, {0, 50},
                                         {460, 100}, nullptr);

    // Four rows need 4 * 150 + 3 * 36 = 708 of the 800 height; a fifth makes 894 and runs past the
    // bottom, since rows fill from the top.
    GameObject* panel = Child(go, "Buttons", {0.5f, 0.5f}, {0, -500}, {kButtonSize.x, 800});
    auto* grid = panel->AddComponent<ui::GridLayout>();
    grid->cellSize = kButtonSize;
    grid->spacing = {0, 36};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    hub->contentPanel = panel;
    // Parented to the hub root, not the panel, so it takes no grid cell.
    hub->btnScene = ButtonTemplate(go);
}
