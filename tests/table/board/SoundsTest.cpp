#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "tests/table/board/BoardFixture.h"

namespace board_test {
namespace {

class ChordTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        recorder = device.get();
        engine::Audio::SetDevice(std::move(device));
        for (int i = 0; i < 12; ++i) {
            auto note = std::make_shared<engine::AudioClip>();
            note->name = std::to_string(i);
            note->samples.assign(10, 0.1f);
            sounds->Piano_Notes.push_back(note);
        }
    }
    void TearDown() override {
        engine::Audio::SetDevice(nullptr);
        BoardFixture::TearDown();
    }
    // The notes heard so far, as "lo-hi" pairs.
    std::vector<std::string> Chords() {
        std::vector<std::string> out;
        for (size_t i = 0; i + 1 < recorder->oneShots.size(); i += 2)
            out.push_back(recorder->oneShots[i].clip + "-" + recorder->oneShots[i + 1].clip);
        return out;
    }
    engine::RecordingAudioDevice* recorder = nullptr;
};

TEST_F(ChordTest, ChordsClimbWhileMovesComeWithinFourSecondsAndRestartAfterAPause) {
    for (int i = 0; i < 3; ++i) {
        sounds->PlayPianoChord(false);
        Step(1.0f);
    }
    Step(4.0f);
    sounds->PlayPianoChord(false);
    Step(0.5f);
    EXPECT_EQ(Chords(), (std::vector<std::string>{"0-1", "1-2", "2-3", "0-1"}));
}

TEST_F(ChordTest, TwelveQuickMovesTopOutAtChordEight) {
    for (int i = 0; i < 12; ++i) {
        sounds->PlayPianoChord(false);
        Step(0.25f);
    }
    auto chords = Chords();
    ASSERT_EQ(chords.size(), 12u);
    EXPECT_EQ(chords[8], "8-9");
    EXPECT_EQ(chords[11], "8-9");
}

TEST_F(ChordTest, DuringAutoCompleteTheTenthChordIsChordZero) {
    for (int i = 0; i < 10; ++i) {
        sounds->PlayPianoChord(true);
        Step(0.25f);
    }
    auto chords = Chords();
    ASSERT_EQ(chords.size(), 10u);
    EXPECT_EQ(chords[8], "8-9");
    EXPECT_EQ(chords[9], "0-1");
}

TEST_F(ChordTest, ANewBoardStartsAtChordZeroAndAMoveToAFoundationPlaysTheNext) {
    sounds->PlayPianoChord(false);
    sounds->PlayPianoChord(false);
    MakeBoard("t0: #KS AH\n");
    EXPECT_EQ(sounds->_CountChordIndex, 0);
    Step(0.5f);
    recorder->oneShots.clear();
    ASSERT_TRUE(Play("t0", 0, "f0"));
    Step(0.5f);
    EXPECT_EQ(Chords(), (std::vector<std::string>{"0-1"}));
}

TEST_F(ChordTest, AChordWithTooFewNotesPlaysWhatThereIs) {
    sounds->Piano_Notes.resize(1);
    sounds->PlayPianoChord(false);
    sounds->PlayPianoChord(false);
    Step(0.5f);
    ASSERT_EQ(recorder->oneShots.size(), 1u);
    EXPECT_EQ(recorder->oneShots[0].clip, "0");
}

} // namespace
} // namespace board_test
