// The end of a won game: stars by time, the best-time cascade, the rating prompt on every fifth
// result, the result popups' data, score pushes and the stage retry.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/store/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupRating.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "screens/profile/UserProfile.h"
#include "services/server/StatsBackend.h"
#include "services/server/StatsService.h"
#include "tests/screens/endgame/DriverBoardFixture.h"
#include "tests/services/server/RecordingStats.h"

namespace endgame_test {
namespace {

using namespace Solitaire::Scripts::User_Profile;

using testsupport::RecordingStats;

// A popup object: hidden, with its animation component.
PopupAnimation* MakePopupObject(const char* name, engine::GameObject** out = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The component goes on while the object is still active; only then is the object hidden.
    auto* popup = go->AddComponent<PopupAnimation>();
    go->SetActive(false);
    // `out` is for callers that go on to add a result component or a parent to the object; the
    // others leave it null.
    if (out) *out = go;
    return popup;
}

// `parent` may be null, and the text's object then has no parent.
engine::ui::Text* TextUnder(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent ? &parent->transform() : nullptr)->AddComponent<engine::ui::Text>();
}

// Adds to the driver's board a player profile and a statistics backend that records, so that a
// finished game can be followed from the board to what the popups show.
class ResultsTest : public DriverBoardFixture {
protected:
    void SetUp() override {
        DriverBoardFixture::SetUp();
        auto backend = std::make_unique<RecordingStats>();
        // The plain pointer is taken before the move hands the recorder over. From then on the
        // service holds it, and `stats` is only for looking at what was recorded.
        stats = backend.get();
        StatsService::Current().SetBackend(std::move(backend));
        profile = engine::GameObject::Create("Profile")->AddComponent<UserProfile>();
        app->Step(board_test::kFrame);
    }
    void TearDown() override {
        // The statistics service is shared by the whole process, so the recorder is taken out of
        // it before the base fixture is torn down; otherwise the next test would start with this
        // one's. `stats` must not be used after this.
        StatsService::Current().SetBackend(nullptr);
        DriverBoardFixture::TearDown();
    }
    // Lets the statistics queue run its steps.
    void Settle() { Step(0.5f); }
    // A won game of `seconds` and `moves` moves on the board on screen.
    void WonGame(float seconds, int moves) {
        // The popups are handed only `navigation`, whose gameplay entry was built on the driver,
        // so the figures set here have to be on the board the driver holds.
        MakeBoard(board_test::NewDeal());
        board->Data->Time = seconds;
        // Only the number of moves counts here, so the entries are left blank. `moves` must not be
        // negative: the cast would turn -1 into an enormous size.
        board->Data->Moves.resize(static_cast<size_t>(moves));
    }

    RecordingStats* stats = nullptr;
    UserProfile* profile = nullptr;
};

// --- Stars ---

TEST(StarsByTime, ThreeUpToNinetySecondsTwoUpToOneEightyElseOne) {
    struct Case {
        float seconds;
        int stars;
    };
    // Each limit is tried at its exact value and just past it: 90 still earns three stars and
    // 90.01 earns two, 180 still earns two and 180.01 one. However slow the game, one star is
    // left.
    for (Case c : {Case{0, 3}, Case{90, 3}, Case{90.01f, 2}, Case{180, 2}, Case{180.01f, 1}, Case{5000, 1}})
        EXPECT_EQ(GameplaySceneController::CalculateStarByTime(c.seconds), c.stars) << c.seconds;
}

// --- Best classic times ---

TEST(BestTimes, EachPlaceIsReachedByTheCascade) {
    // `before` and `after` are the three stored times, best first, with -1 for an empty place.
    // `place` is the one reached, counted from 1, or 0 for none.
    struct Case {
        const char* what;
        float before[3];
        float t;
        int place;
        float after[3];
    };
    // A time must be strictly faster to take a filled place. With 100, 150, 200 stored, 120 does
    // not beat 100 but beats 150, so it goes second, 150 moves to third and 200 is dropped. A tie
    // falls through to the next place: a second 100 lands in the empty place 2, while a 200 equal
    // to the third has nowhere left to go. NAN has its own row because it compares false with
    // every number, so neither "less than zero" nor "faster than" would notice it.
    const Case cases[] = {
        {"empty list", {-1, -1, -1}, 100, 1, {100, -1, -1}},
        {"faster than the best", {100, -1, -1}, 80, 1, {80, 100, -1}},
        {"tie with the best goes to place 2", {100, -1, -1}, 100, 2, {100, 100, -1}},
        {"second place empty", {100, -1, -1}, 150, 2, {100, 150, -1}},
        {"third place empty", {100, 150, -1}, 200, 3, {100, 150, 200}},
        {"new best moves both down, drops the third", {100, 150, 200}, 50, 1, {50, 100, 150}},
        {"new second moves the second down", {100, 150, 200}, 120, 2, {100, 120, 150}},
        {"new third", {100, 150, 200}, 170, 3, {100, 150, 170}},
        {"tie with the third reaches nothing", {100, 150, 200}, 200, 0, {100, 150, 200}},
        {"slower than all three", {100, 150, 200}, 300, 0, {100, 150, 200}},
        {"a damaged value counts as empty", {NAN, -1, -1}, 300, 1, {300, -1, -1}},
    };
    for (const Case& c : cases) {
        // Preferences are new for each case, so that no time recorded by one case is found by the
        // next.
        engine::Prefs prefs;
        engine::Prefs::SetCurrent(&prefs);
        for (int i = 0; i < 3; ++i) prefs.SetFloat(PopupYouWinClassic::kTopKeys[i], c.before[i]);
        EXPECT_EQ(PopupYouWinClassic::RecordTime(c.t), c.place) << c.what;
        // The fallback of -7 is a value no case expects, so a key that is missing fails the check
        // and can't pass for an empty place's -1.
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(prefs.GetFloat(PopupYouWinClassic::kTopKeys[i], -7), c.after[i]) << c.what << " place " << i + 1;
        // `prefs` dies at the end of this round, so the process-wide pointer to it is cleared
        // first.
        engine::Prefs::SetCurrent(nullptr);
    }
    EXPECT_EQ(PopupYouWinClassic::CongratulationText(0), "CONGRATULATIONS!");
    EXPECT_EQ(PopupYouWinClassic::CongratulationText(2), "CONGRATULATIONS!\nYOU'VE REACHED TOP 2");
}

// 95 seconds falls between the stored 60 and 200, so it takes place 2 and pushes 200 down to place
// 3. The rows then read 01:00, 01:35 and 03:20.
TEST_F(ResultsTest, ClassicPopupShowsTheGameAndPaintsTheRowReached) {
    prefs.SetFloat("key_top_1", 60);
    prefs.SetFloat("key_top_2", 200);
    engine::GameObject* root = nullptr;
    MakePopupObject("Classic", &root);
    auto* result = root->AddComponent<PopupYouWinClassic>();
    result->popup = root->GetComponent<PopupAnimation>();
    // Any colour but white would do: the rows that were not reached are expected to be white.
    result->color_congratulations = engine::Color{1, 0.8f, 0.3f, 1};
    result->txt_moves = TextUnder(root, "Moves");
    result->txt_time = TextUnder(root, "Time");
    result->txt_congratulations = TextUnder(root, "Congrats");
    engine::GameObject* rows[3];
    // Pointers to the popup's own three fields, so that the loop below can fill them by index.
    engine::Ref<engine::ui::Text>* tops[3] = {&result->txt_top_1, &result->txt_top_2, &result->txt_top_3};
    for (int i = 0; i < 3; ++i) {
        rows[i] = engine::GameObject::Create("Row", &root->transform());
        TextUnder(rows[i], "Place");
        *tops[i] = TextUnder(rows[i], "Time");
    }
    result->navigation = navigation;
    WonGame(95, 120);

    result->SetData();
    EXPECT_EQ(result->txt_moves->text, "120");
    EXPECT_EQ(result->txt_time->text, "01:35");
    EXPECT_EQ(result->txt_congratulations->text, "CONGRATULATIONS!\nYOU'VE REACHED TOP 2");
    EXPECT_EQ(result->txt_top_1->text, "01:00");
    EXPECT_EQ(result->txt_top_2->text, "01:35");
    EXPECT_EQ(result->txt_top_3->text, "03:20");
    // Index 1 is place 2. Both texts of that row, the place and the time, must take the colour,
    // and both texts of the other rows must stay white.
    for (int i = 0; i < 3; ++i)
        for (auto* text : rows[i]->GetComponentsInChildren<engine::ui::Text>(true))
            EXPECT_EQ(text->color, i == 1 ? result->color_congratulations : engine::Color(1, 1, 1, 1)) << "row " << i + 1;
}

// --- Rating prompt ---

TEST_F(ResultsTest, EveryFifthResultOpensTheRatingPromptFirst) {
    // The prompt's holder stays active (it registers when it wakes); its popup starts hidden.
    engine::GameObject* holder = engine::GameObject::Create("Rating");
    auto* rating = holder->AddComponent<PopupRating>();
    engine::GameObject* popupObject = nullptr;
    rating->popup = MakePopupObject("Popup", &popupObject);
    // The popup hangs under the holder, so hiding it leaves the holder active.
    popupObject->transform().SetParent(&holder->transform());
    // The holder needs this frame to wake and register before the first check asks for the prompt.
    app->Step(board_test::kFrame);

    std::vector<int> prompted;
    int shown = 0;
    for (int result = 1; result <= 11; ++result) {
        // The callback shows the result. It is kept back while the prompt is open and runs once
        // the prompt has fully closed. When no prompt opens it must not run at all: `shown` is
        // reset only after a prompt, so a stray call would break the zero check at the next one.
        if (PopupRating::CheckAndShowRating([&] { ++shown; })) {
            prompted.push_back(result);
            EXPECT_TRUE(rating->popup->IsShowing());
            EXPECT_EQ(shown, 0) << "the result waits for the prompt";
            rating->OnNo();
            rating->popup->fullyHide(); // the close clip's end
            EXPECT_EQ(shown, 1);
            shown = 0;
        }
    }
    EXPECT_EQ(prompted, (std::vector<int>{5, 10}));
    // The count went back to 0 at the tenth result, and the eleventh made it 1.
    EXPECT_EQ(prefs.GetInt("key_rating_count", -1), 1);

    // A stored count the game never writes (a damaged file) starts the count again.
    struct Stored {
        int count;
        bool prompt;
        int after;
    };
    // Valid counts run from 0 to 4. A stored 3 becomes 4 with no prompt; a stored 4 makes this the
    // fifth result, which prompts and goes back to 0. Anything outside that range is taken as 0
    // and so becomes 1. The largest int is among them because adding one to it would overflow.
    for (Stored c : {Stored{std::numeric_limits<int>::max(), false, 1}, Stored{-3, false, 1},
                     Stored{7, false, 1}, Stored{3, false, 4}, Stored{4, true, 0}}) {
        prefs.SetInt("key_rating_count", c.count);
        const bool prompt = PopupRating::CheckAndShowRating([] {});
        EXPECT_EQ(prompt, c.prompt) << c.count;
        EXPECT_EQ(prefs.GetInt("key_rating_count", -1), c.after) << c.count;
        if (prompt) {
            rating->OnNo();
            rating->popup->fullyHide();
        }
    }
}

TEST_F(ResultsTest, RatingYesOpensTheGamesHttpsStorePageAndLogsOneTheDesktopCannotOpen) {
    engine::Settings shipped;
    // Asserted before the settings are made current, so a failed load leaves the test without a
    // process-wide pointer to this local.
    ASSERT_TRUE(shipped.LoadFile(engine::Settings::DefaultFile()));
    engine::Settings::SetCurrent(&shipped);
    std::vector<std::string> opened, warnings;
    bool opens = true;
    // Takes the place of the desktop's browser: addresses are only noted down, and `opens` decides
    // whether the opening is reported as a success.
    engine::os::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    auto* rating = engine::GameObject::Create("Rating")->AddComponent<PopupRating>();
    app->Step(board_test::kFrame);
    rating->OnYes();
    opens = false;
    // Cleared by hand so that the first tap can't make the prompt ignore the second.
    rating->_ignoreTouch = false;
    rating->OnYes();
    // The subscriber and the opener hold references to this test's locals, so both are removed
    // before those go out of scope.
    engine::Log::Unsubscribe(id);
    engine::os::SetUrlOpener(nullptr);
    engine::Settings::SetCurrent(nullptr);

    // An assertion, since both entries are indexed below.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
    // Exactly one warning, naming the second address: the opening that succeeded must log none.
    EXPECT_EQ(warnings, std::vector<std::string>{"OpenURL: the desktop could not open " + opened[1]});
}

// --- Stage result ---

TEST_F(ResultsTest, StagePopupLightsStarsByTimeAndHidesRetryFromStage300) {
    engine::GameObject* root = nullptr;
    MakePopupObject("Stage", &root);
    auto* result = root->AddComponent<PopupYouWinStage>();
    for (int i = 0; i < 3; ++i)
        result->Stars.emplace_back(engine::GameObject::Create("Star", &root->transform())->AddComponent<engine::ui::Image>());
    result->txt_stage = TextUnder(root, "Stage");
    result->BtnRetry = engine::GameObject::Create("Retry", &root->transform());
    result->navigation = navigation;
    result->userProfile = profile;
    prefs.SetInt("currentlv", 8);

    struct Case {
        float seconds;
        int lit;
    };
    // The same popup is filled again for each case, so stars lit by a faster game must be put out
    // by a slower one: 90 lights all three, then 90.01 has to turn the third black.
    for (Case c : {Case{90, 3}, Case{90.01f, 2}, Case{180, 2}, Case{180.01f, 1}}) {
        WonGame(c.seconds, 10);
        result->SetData();
        int lit = 0;
        for (auto& star : result->Stars) lit += star->color == engine::Color(1, 1, 1, 1);
        EXPECT_EQ(lit, c.lit) << c.seconds;
        EXPECT_EQ(result->Stars[2]->color == engine::Color(0, 0, 0, 1), c.lit < 3);
    }

    struct RetryCase {
        int stage;
        bool retry;
    };
    // The board of the last case above stays, and only the stage changes: 299 is the last stage
    // that offers a retry. The button's own flag is read, since the popup around it was created
    // hidden.
    for (RetryCase c : {RetryCase{299, true}, RetryCase{300, false}}) {
        profile->SetCurrentPlayingStage(c.stage);
        result->SetData();
        EXPECT_EQ(result->BtnRetry->activeSelf(), c.retry) << c.stage;
    }
}

} // namespace
} // namespace endgame_test
