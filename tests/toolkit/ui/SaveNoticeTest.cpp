/*
 * Drives the save notice through a fake canvas and checks which text it shows as files fail,
 * recover or are kept aside. Reports go into the static SaveStatus, the notice picks them up on
 * the next Step, and Seen() reads the result back from the group's alpha and the label. Since that
 * status outlives a test, it is reset both before and after each one.
 */
#include "toolkit/ui/SaveNotice.h"

#include "engine/store/SaveStatus.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::SaveStatus;

class SaveNoticeTest : public UiFixture {
protected:
    void SetUp() override {
        // Reset before the notice exists, so that its first Step finds no news left by an earlier
        // test.
        SaveStatus::Reset();
        auto* canvas = MakeCanvas();
        notice = canvas->AddComponent<SaveNotice>();
        notice->group = canvas->AddComponent<engine::ui::CanvasGroup>();
        notice->label = canvas->AddComponent<engine::ui::Text>();
        notice->failingText = "not saved";
        notice->unreadableText = "cannot read";
        notice->savingAgainText = "saved again";
        notice->keptAsideText = "kept aside";
        // The step counts below are chosen against these two seconds: 60 steps end inside them,
        // 150 steps outlast them.
        notice->showSeconds = 2.0f;
        Step();
    }
    void TearDown() override { SaveStatus::Reset(); }

    // What the player sees: the text while the notice shows, else nothing.
    std::string Seen() const { return notice->group->alpha > 0 ? notice->label->text : ""; }

    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, TellsOnceWhenSavingStopsAndOnceWhenItWorksAgain) {
    EXPECT_EQ(Seen(), "") << "nothing to say while saves go through";
    SaveStatus::ReportWrite("prefs.json", false);
    Step();
    EXPECT_EQ(Seen(), "not saved");
    // Every further refused save says nothing new; the notice goes after its time.
    for (int i = 0; i < 200; ++i) {
        SaveStatus::ReportWrite("prefs.json", false);
        Step();
    }
    EXPECT_EQ(Seen(), "");
    // Another file saving well is not saving working again.
    SaveStatus::ReportWrite("userprofile", true);
    Step();
    EXPECT_EQ(Seen(), "");
    SaveStatus::ReportWrite("prefs.json", true);
    Step();
    EXPECT_EQ(Seen(), "saved again");
    Step(150);
    EXPECT_EQ(Seen(), "");
}

TEST_F(SaveNoticeTest, AFileThatCannotBeReadIsToldApart) {
    SaveStatus::ReportUnreadable("prefs.json", true);
    // Two troubles now stand at once, and the unreadable file is the one told. When it clears, the
    // notice falls back to the refused write. "saved again" has to wait until the last trouble is
    // gone.
    SaveStatus::ReportWrite("userprofile", false);
    Step();
    EXPECT_EQ(Seen(), "cannot read");
    SaveStatus::ReportUnreadable("prefs.json", false);
    Step();
    EXPECT_EQ(Seen(), "not saved") << "the profile is still refused";
    SaveStatus::ReportWrite("userprofile", true);
    Step();
    EXPECT_EQ(Seen(), "saved again");
}

TEST_F(SaveNoticeTest, ProgressKeptAsideIsToldOnceBeforeAnyOtherNews) {
    SaveStatus::ReportKeptAside("prefs.json");
    SaveStatus::ReportWrite("prefs.json", false);
    Step();
    EXPECT_EQ(Seen(), "kept aside");
    Step(60);
    EXPECT_EQ(Seen(), "kept aside") << "the refused save waits until this has been read";
    // Together with the 60 steps before, this passes the two seconds, and the waiting refusal gets
    // its own full turn.
    Step(90);
    EXPECT_EQ(Seen(), "not saved");
    Step(150);
    EXPECT_EQ(Seen(), "");
    // A second file kept aside later is news of its own.
    SaveStatus::ReportKeptAside("prefs.json");
    Step();
    EXPECT_EQ(Seen(), "kept aside");
}

}  // namespace
