#include "services/ui/LeaderboardPlaceholder.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ui/SafeArea.h"
#include "services/ui/ServicesLook.h"
#include "toolkit/base/Locator.h"

namespace CoreGame::Loading {

using namespace engine;
namespace look = ServicesLook;

namespace {

constexpr int kRows = 5;
constexpr float kRowHeight = 96.0f;

GameObject* Build(GameObject* parent) {
    auto* root = look::MakeRect("LeaderBoard", parent, {0, 0});
    root->Stretch();
    GameObject* go = &root->gameObject();
    auto* board = go->AddComponent<LeaderboardPlaceholder>();
    auto* slider = go->AddComponent<CoreTweenPosition>();
    slider->moveY = true;
    board->tweenPosition = slider;

    look::MakeDimmer(go);
    GameObject* panel = &look::MakePanel("Panel", go, {960, 1040})->gameObject();
    look::MakeLabel("Title", panel, "LEADERBOARD", look::kTitleSize, true, {880, 110}, {0, 430});
    look::MakeLabel("Note", panel, "Offline: your own results", 32, false, {880, 60}, {0, 350},
                    TextAnchor::MiddleCenter, look::kMutedText);
    for (int i = 0; i < kRows; ++i) {
        const float y = 230.0f - i * (kRowHeight + 24.0f);
        look::MakePanel("Row" + std::to_string(i), panel, {880, kRowHeight}, {0, y}, look::kSecondary);
        const std::string n = std::to_string(i);
        board->lines.push_back({look::MakeLabel("Caption" + n, panel, "", look::kBodySize, true, {820, kRowHeight}, {0, y},
                                                TextAnchor::MiddleLeft),
                                look::MakeLabel("Name" + n, panel, "", look::kBodySize, false, {820, kRowHeight}, {150, y}),
                                look::MakeLabel("Value" + n, panel, "", look::kBodySize, true, {820, kRowHeight}, {0, y},
                                                TextAnchor::MiddleRight)});
    }
    board->closeButton = look::MakeButton("Close", panel, "Close", {400, 120}, {0, -420});
    board->closeButton->onClick.AddListener([board] { board->Hide(); });
    return go;
}

}  // namespace

LeaderboardPlaceholder* LeaderboardPlaceholder::Open(const std::vector<Row>& rows) {
    LeaderboardPlaceholder* board = CoreGame::Locator<LeaderboardPlaceholder>::Instance();
    if (!board) {
        GameObject* parent = PanelSafeAreaOrCanvas();
        GameObject* go = Instantiate([parent] { return Build(parent); });
        board = go ? go->GetComponent<LeaderboardPlaceholder>() : nullptr;
    }
    if (board) board->Show(rows);
    return board;
}

void LeaderboardPlaceholder::Awake() { CoreGame::Locator<LeaderboardPlaceholder>::Set(this); }

void LeaderboardPlaceholder::Show(const std::vector<Row>& rows) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool has = i < rows.size();
        if (lines[i].caption) lines[i].caption->text = has ? rows[i].caption : std::string();
        if (lines[i].name) lines[i].name->text = has ? rows[i].name : std::string();
        if (lines[i].value) lines[i].value->text = has ? std::to_string(rows[i].value) : std::string();
    }
    if (tweenPosition) tweenPosition->Show();
    isShow = true;
}

void LeaderboardPlaceholder::Hide() {
    if (tweenPosition) tweenPosition->Hide();
    isShow = false;
}

}  // namespace CoreGame::Loading
