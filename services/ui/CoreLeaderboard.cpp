/*
 * Shows a leaderboard screen: a strip of tabs, the top rows of one board, and a notice when the
 * server cannot be reached. Show slides the screen in and awaits LoadLeaderboard, which fetches
 * the rows and fills pooled items. Each load takes a number from loads_, and only the latest may
 * touch the screen. After a failed load, Update counts down and calls Retry with the last board
 * asked for, until a load succeeds or Hide ends it. BuildLeaderboard creates the objects and
 * templates all this relies on.
 */
#include "services/ui/CoreLeaderboard.h"

#include <charconv>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/render/Shapes.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/GridLayout.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaScore.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/UiKit.h"
#include "toolkit/layout/EscapeWhileShown.h"

namespace CoreGame::Loading {

using namespace engine;
using Sample::Scripts::Leaderboard::LeaderboardButton;

namespace {

// The board's top rows under the root's device sign-in; none when the game has no server.
Task<std::optional<std::vector<UserLeaderboard>>> FetchTop(std::string id) {
    using namespace Script::KestrinModule::Scripts;
    MainModule* root = MainModule::Instance();
    // Each part is checked because the game can run without a server; none then leads to the
    // notice rather than an exception.
    if (!root || !root->NakamaAuthentication() || !root->NakamaClient()) co_return std::nullopt;
    NakamaScore score(root->NakamaAuthentication(), *root->NakamaClient());
    co_return co_await score.GetHighScore(std::move(id), CoreLeaderboard::kRows);
}

// Despawn returns false for an object it does not take back, and that one is destroyed instead, so
// nothing is left behind.
void ReturnToPool(GameObject& go) {
    if (!Pools::Despawn(&go)) Destroy(&go);
}

}  // namespace

// Minutes never roll over into hours: 125 gives "2:05s" and 3725 gives "62:05s".
std::string CoreLeaderboard::TimeText(std::int64_t seconds) {
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest) + "s";
}

void CoreLeaderboard::Awake() {
    CoreGame::Locator<CoreLeaderboard>::Set(this);
    // The button must be set before Awake runs, or Close gets no listener.
    if (buttonHome) {
        Ref<CoreLeaderboard> self(this);
        buttonHome->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
}

// Rebuilds the tabs from scratch, then loads the board of the tab last used. An empty list removes
// the old tabs and stops there, without sliding in.
Task<> CoreLeaderboard::Show(Boards boards) {
    for (auto& tab : buttons) {
        if (!tab) continue;
        tab->ClearInfo();
        ReturnToPool(tab->gameObject());
    }
    buttons.clear();
    if (boards.empty()) co_return;

    Prefs& prefs = Prefs::Current();
    std::int32_t index = prefs.GetInt(kLastIndexKey, 0);
    // The saved index may come from a longer list: a saved 4 with three boards falls back to 0,
    // which is saved too.
    if (index < 0 || index >= static_cast<std::int32_t>(boards.size())) {
        prefs.SetInt(kLastIndexKey, 0);
        index = 0;
    }
    const std::string id = boards[index].first;
    Log::Info(" jorv.keld " + id + " ");

    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (!btnPrefab || !btnContentPanel) break;
        auto* tab = Pools::Get(kTabPool).Spawn(*btnPrefab, &btnContentPanel->transform());
        if (!tab) continue;
        buttons.emplace_back(tab);
        // Captured by value, since the tab's callback runs long after this loop; the next Show
        // reads the index it saves.
        const auto position = static_cast<std::int32_t>(i);
        tab->Init(boards[i].first, boards[i].second, [position] { Prefs::Current().SetInt(kLastIndexKey, position); });
        tab->Select(false);
    }
    if (id.empty()) co_return;

    SlideIn();
    // There can be fewer tabs than boards, when a template is missing or a spawn fails, hence the
    // bounds check.
    if (static_cast<std::size_t>(index) < buttons.size() && buttons[index]) buttons[index]->Select(true);
    // The screen may be destroyed during the wait, so self is tested before any member is touched
    // again. If the load throws, the line setting isShow is skipped and a later Retry sets it.
    Ref<CoreLeaderboard> self(this);
    co_await LoadLeaderboard(id, false);
    if (self) self->isShow = true;
}

Task<> CoreLeaderboard::Show(std::string id) { return Show(std::move(id), false); }

Task<> CoreLeaderboard::Show(std::string id, bool subScore) {
    SlideIn();
    Ref<CoreLeaderboard> self(this);
    co_await LoadLeaderboard(std::move(id), subScore);
    if (self) self->isShow = true;
}

void CoreLeaderboard::SlideIn() {
    if (tweenPosition) tweenPosition->Show();
    onScreen_ = true;
}

// Every load that is still current ends here, good or bad, and the countdown starts afresh each
// time.
void CoreLeaderboard::SetUnreachable(bool unreachable) {
    unreachable_ = unreachable;
    retryIn_ = kRetrySeconds;
    if (txtNotice) {
        txtNotice->text = unreachable ? kUnreachableText : "";
        txtNotice->gameObject().SetActive(unreachable);
    }
}

void CoreLeaderboard::Update() {
    // A running load holds the countdown, so a retry never overtakes a load that is still waiting.
    if (!onScreen_ || !unreachable_ || loading_) return;
    retryIn_ -= Time::unscaledDeltaTime();
    if (retryIn_ <= 0.0f) Retry();
}

Task<> CoreLeaderboard::Retry() {
    retryIn_ = kRetrySeconds;
    Ref<CoreLeaderboard> self(this);
    // Update does not await this task, so a failure is logged here; LoadLeaderboard has by then
    // set the notice and the next countdown.
    try {
        co_await LoadLeaderboard(lastId_, lastSubScore_);
    } catch (const std::exception& e) {
        Log::Info(std::string("Leaderboard: the server still can't be reached: ") + e.what());
    }
    // Hide may have run during the wait, so the screen must still be up before it counts as shown.
    if (self && self->onScreen_ && !self->unreachable_) self->isShow = true;
}

// The id is taken by value: Retry passes lastId_, which a newer load may overwrite while this one
// waits.
Task<> CoreLeaderboard::LoadLeaderboard(std::string id, bool subScore) {
    // If this load takes 5 and another then takes 6, the answer to 5 finds loads_ at 6 and its
    // rows are dropped.
    const std::uint64_t mine = ++loads_;
    lastId_ = id;
    lastSubScore_ = subScore;
    loading_ = true;
    Ref<CoreLeaderboard> self(this);
    std::optional<std::vector<UserLeaderboard>> rows;
    std::exception_ptr failure;  // ends the load, after the screen has said so
    try {
        rows = co_await FetchTop(id);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the screen gone there is nothing to update, and a failure is dropped as well.
    if (!self) co_return;
    // An overtaken load leaves loading_ and the notice alone, as they now belong to whatever came
    // after it. Its failure still reaches whoever awaits it.
    if (self->loads_ != mine) {
        Log::Info("Leaderboard " + id + ": rows of an overtaken load dropped");
        if (failure) std::rethrow_exception(failure);
        co_return;
    }
    self->loading_ = false;
    // No list at all (no server, no session) or a failed fetch: the rows cannot come now.
    self->SetUnreachable(!rows);
    if (failure) std::rethrow_exception(failure);
    self->leaderboards = rows ? std::move(*rows) : std::vector<UserLeaderboard>{};
    for (UserLeaderboard& row : self->leaderboards) {
        // A row without a score stays in leaderboards but gets no item on screen.
        if (row.score.empty() || !self->itemPrefab || !self->contentPanel) continue;
        row.subscore.clear();
        if (subScore) {
            std::int64_t seconds = 0;
            const char* end = row.score.data() + row.score.size();
            // The whole text must be a number: "125" gives "2:05s", while "125.0" stops at the
            // point and leaves subscore empty.
            if (auto [p, ec] = std::from_chars(row.score.data(), end, seconds); ec == std::errc{} && p == end)
                row.subscore = TimeText(seconds);
        }
        auto* item = Pools::Get(kRowPool).Spawn(*self->itemPrefab, &self->contentPanel->transform());
        if (!item) continue;
        // The row template is inactive, so its clone has to be switched on.
        item->gameObject().SetActive(true);
        item->SetInfo(row);
        self->items.emplace_back(item);
    }
}

// LoadLeaderboard only appends to items; this is where they are emptied and go back to the pool
// for reuse.
void CoreLeaderboard::Clear() {
    ++loads_;  // rows still on their way belong to what is cleared now
    for (auto& item : items) {
        if (!item) continue;
        item->ClearInfo();
        ReturnToPool(item->gameObject());
    }
    items.clear();
}

void CoreLeaderboard::Hide() {
    if (tweenPosition) tweenPosition->Hide();
    isShow = false;
    onScreen_ = false;
    // Reset by hand, because the load that Clear is about to overtake returns before it would do
    // so, and Update would then never retry.
    loading_ = false;
    SetUnreachable(false);
    Clear();
}

}  // namespace CoreGame::Loading

namespace CoreGame::Loading {

namespace {

// The panel stands above the banner's strip along the bottom of the screen (150 reference px).
constexpr Vector2 kPanelSize{980, 1660};
constexpr float kPanelY = 80;
constexpr Vector2 kTabSize{184, 110};
constexpr Vector2 kRowSize{920, 54};
constexpr int kRowTextSize = 34;

// Columns are placed by their centres in a row 920 wide: rank covers 12 to 108, name 130 to 670
// and score 690 to 910, so they do not overlap.
LeaderboardItem* BuildRow(GameObject* parent) {
    GameObject* go = uikit::Child(parent, "Row", {0.5f, 0.5f}, {0, 0}, kRowSize);
    auto* item = go->AddComponent<LeaderboardItem>();
    item->imgRank = uikit::RoundedRect(go, "Rank Badge", {0.0f, 0.5f}, {60, 0}, {96, 46},
                                       Color{1, 1, 1, 0.10f});
    item->txtRank = uikit::Label(go, "Rank", "", kRowTextSize, true, {0.0f, 0.5f}, {60, 0}, {96, 54}, uikit::kGold);
    item->txtUsername = uikit::Label(go, "Name", "", kRowTextSize, false, {0.0f, 0.5f}, {400, 0}, {540, 54},
                                     uikit::kWhite, TextAnchor::MiddleLeft);
    item->txtUsername->ellipsis = true;  // a name from the server, of any length
    item->txtScore = uikit::Label(go, "Score", "", kRowTextSize, true, {1.0f, 0.5f}, {-120, 0}, {220, 54},
                                  uikit::kWhite, TextAnchor::MiddleRight);
    go->SetActive(false);
    return item;
}

LeaderboardButton* BuildTab(GameObject* parent) {
    auto* button = uikit::RoundButton(parent, "Tab", "", 21, uikit::kWhite, {0.5f, 0.5f}, {0, 0}, kTabSize, nullptr);
    GameObject* go = &button->gameObject();
    auto* tab = go->AddComponent<LeaderboardButton>();
    tab->btnLeaderboard = button;
    tab->tmpStringID = go->GetComponentInChildren<ui::Text>(true);
    // "MOST OF PLAYED" and "MOST OF WIN" take two lines at every window size, so that a caption
    // keeps clear of its tab's edges.
    tab->tmpStringID->wrap = true;
    // Narrower than the tab by 34, which leaves the caption 150 of the 184.
    tab->tmpStringID->GetComponent<ui::RectTransform>()->sizeDelta = {kTabSize.x - 34, kTabSize.y};
    tab->BtnImage = go->GetComponent<ui::Image>();
    tab->select = MakeRoundedSprite(16, uikit::kPrimary);
    tab->deselect = MakeRoundedSprite(16, uikit::kSecondary);
    tab->BtnImage->sprite = tab->deselect;
    go->SetActive(false);
    return tab;
}

}  // namespace

GameObject* BuildLeaderboard(GameObject* parent) {
    GameObject* go = uikit::Fill(parent, "LeaderBoard");
    auto* board = go->AddComponent<CoreLeaderboard>();
    auto* slider = go->AddComponent<CoreTweenPosition>();
    slider->moveY = true;
    board->tweenPosition = slider;

    uikit::Dimmer(go, 200.0f);
    GameObject* panel = uikit::Panel(go, "Panel", {0, kPanelY}, kPanelSize);
    board->txtTitle = uikit::Label(panel, "Title", "LEADERBOARD", uikit::kTitleSize, true, {0.5f, 0.5f}, {0, 750},
                                   {900, 100});

    // Five tabs of 184 and four gaps of 5 fill the width of 940 exactly; a sixth would not fit.
    GameObject* tabs = uikit::Child(panel, "Tabs", {0.5f, 0.5f}, {0, 620}, {940, kTabSize.y});
    auto* tabGrid = tabs->AddComponent<ui::GridLayout>();
    tabGrid->cellSize = kTabSize;
    tabGrid->spacing = {5, 10};
    tabGrid->childAlignment = TextAnchor::MiddleCenter;
    tabGrid->constraint = ui::GridLayout::Constraint::FixedRowCount;
    tabGrid->constraintCount = 1;
    board->btnContentPanel = tabs;

    // The captions repeat the anchors, offsets and widths used in BuildRow; change both together
    // or they no longer stand over their columns.
    GameObject* header = uikit::Child(panel, "Header", {0.5f, 0.5f}, {0, 525}, {kRowSize.x, 50});
    uikit::Label(header, "Rank", "#", 28, true, {0.0f, 0.5f}, {60, 0}, {96, 50}, uikit::kMutedText);
    uikit::Label(header, "Name", "PLAYER", 28, true, {0.0f, 0.5f}, {400, 0}, {540, 50}, uikit::kMutedText,
                 TextAnchor::MiddleLeft);
    uikit::Label(header, "Score", "SCORE", 28, true, {1.0f, 0.5f}, {-120, 0}, {220, 50}, uikit::kMutedText,
                 TextAnchor::MiddleRight);

    const float rowsHeight = kRowSize.y * CoreLeaderboard::kRows;
    // Taking off half the height keeps the top edge at 495 for any row count, just under the
    // header, whose lower edge is at 500.
    GameObject* rows = uikit::Child(panel, "Rows", {0.5f, 0.5f}, {0, 495 - rowsHeight / 2}, {kRowSize.x, rowsHeight});
    auto* rowGrid = rows->AddComponent<ui::GridLayout>();
    rowGrid->cellSize = kRowSize;
    rowGrid->childAlignment = TextAnchor::UpperCenter;
    rowGrid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    rowGrid->constraintCount = 1;
    board->contentPanel = rows;
    // Centred on the same spot as the rows, which are absent when it shows.
    board->txtNotice = uikit::Label(panel, "Notice", "", uikit::kBodySize, false, {0.5f, 0.5f},
                                    {0, 495 - rowsHeight / 2}, {800, 240}, uikit::kMutedText);
    board->txtNotice->gameObject().SetActive(false);

    board->buttonHome = uikit::RoundButton(panel, "Home", "Close", uikit::kButtonTextSize, uikit::kPrimary,
                                           {0.5f, 0.5f}, {0, -710}, {440, 130}, nullptr);

    // The row and tab templates stay inactive under the screen; their clones go to the pools.
    board->itemPrefab = BuildRow(go);
    board->btnPrefab = BuildTab(go);
    engine::Ref<CoreLeaderboard> self(board);
    // Escape invokes the Close button's own click, so both ways out do the same, and only while
    // the screen is up.
    EscapeWhileShown::Attach(
        *go, back_order::kPopup, [self] { return self && self->IsOnScreen(); },
        [self] {
            if (self && self->buttonHome) self->buttonHome->onClick.Invoke();
        });
    return go;
}

}  // namespace CoreGame::Loading
