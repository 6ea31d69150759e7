/*
 * Builds and fills a small results panel with a fixed number of lines. Open asks the Locator for
 * the panel and calls Build only when there is none; Awake registers the instance, which is what
 * makes later calls reuse it. Show then writes the rows into the labels Build collected in `lines`
 * and starts the slide, and the close button leads to Hide.
 */
#include "services/ui/LeaderboardPlaceholder.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ui/SafeArea.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/UiKit.h"

namespace CoreGame::Loading {

using namespace engine;

namespace {

constexpr int kRows = 5;
constexpr float kRowHeight = 96.0f;
constexpr float kSafeMarginBleed = 200.0f;  // the dimmer reaches over the safe margins
constexpr Vector2 kCentre{0.5f, 0.5f};

GameObject* Build(GameObject* parent) {
    GameObject* go = uikit::Fill(parent, "LeaderBoard");
    auto* board = go->AddComponent<LeaderboardPlaceholder>();
    auto* slider = go->AddComponent<CoreTweenPosition>();
    slider->moveY = true;
    board->tweenPosition = slider;

    uikit::Dimmer(go, kSafeMarginBleed);
    GameObject* panel = uikit::Panel(go, "Panel", {0, 0}, {960, 1040});
    uikit::Label(panel, "Title", "LEADERBOARD", uikit::kTitleSize, true, kCentre, {0, 430}, {880, 110});
    uikit::Label(panel, "Note", "Offline: your own results", 32, false, kCentre, {0, 350}, {880, 60},
                 uikit::kMutedText);
    for (int i = 0; i < kRows; ++i) {
        // The step is 96 + 24 = 120, so the rows sit at 230, 110, -10, -130 and -250, between the
        // note at 350 and the close button at -420.
        const float y = 230.0f - i * (kRowHeight + 24.0f);
        uikit::Panel(panel, "Row" + std::to_string(i), {0, y}, {880, kRowHeight}, uikit::kSecondary);
        const std::string n = std::to_string(i);
        const Vector2 box{820, kRowHeight};
        // The braces fill Line in its declared order: caption, name, value. The labels share one
        // box width; caption and value stay apart by left and right alignment, and the name is
        // shifted by 150.
        board->lines.push_back(
            {uikit::Label(panel, "Caption" + n, "", uikit::kBodySize, true, kCentre, {0, y}, box, uikit::kWhite,
                          TextAnchor::MiddleLeft),
             uikit::Label(panel, "Name" + n, "", uikit::kBodySize, false, kCentre, {150, y}, box),
             uikit::Label(panel, "Value" + n, "", uikit::kBodySize, true, kCentre, {0, y}, box, uikit::kWhite,
                          TextAnchor::MiddleRight)});
    }
    board->closeButton = uikit::RoundButton(panel, "Close", "Close", uikit::kButtonTextSize, uikit::kPrimary, kCentre,
                                            {0, -420}, {400, 120}, nullptr);
    // The raw pointer relies on the button sitting under the board's own object, so that both go
    // together.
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
    // Runs over the lines, not the rows: with three rows the last two lines are blanked, which
    // removes text from an earlier Show, and rows beyond the fifth are not shown.
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool has = i < rows.size();
        if (lines[i].caption) lines[i].caption->text = has ? rows[i].caption : std::string();
        if (lines[i].name) lines[i].name->text = has ? rows[i].name : std::string();
        if (lines[i].value) lines[i].value->text = has ? std::to_string(rows[i].value) : std::string();
    }
    if (tweenPosition) tweenPosition->Show();
    isShow = true;
}

// The object is not destroyed, so the next Open can find it and fill it again.
void LeaderboardPlaceholder::Hide() {
    if (tweenPosition) tweenPosition->Hide();
    isShow = false;
}

}  // namespace CoreGame::Loading
