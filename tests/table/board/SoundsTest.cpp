/*
 * Checks how a board and the piano chords work together: building a board puts the chord count
 * back to zero, and the next move to a foundation plays from there. The fixture installs a
 * recording audio device and twelve short notes named by number, so a test can step the game and
 * read back what was heard.
 */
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
        // Audio takes ownership below, so this pointer only observes and must not be used after
        // TearDown.
        recorder = device.get();
        engine::Audio::SetDevice(std::move(device));
        for (int i = 0; i < 12; ++i) {
            auto note = std::make_shared<engine::AudioClip>();
            note->name = std::to_string(i);
            note->pcm.assign(10, engine::AudioClip::ToPcm(0.1f));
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
        // Stepping by two pairs the notes; a last note without a partner is left out.
        for (size_t i = 0; i + 1 < recorder->oneShots.size(); i += 2)
            out.push_back(recorder->oneShots[i].clip + "-" + recorder->oneShots[i + 1].clip);
        return out;
    }
    engine::RecordingAudioDevice* recorder = nullptr;
};

TEST_F(ChordTest, ANewBoardStartsAtChordZeroAndAMoveToAFoundationPlaysTheNext) {
    sounds->PlayPianoChord(false);
    sounds->PlayPianoChord(false);
    MakeBoard("t0: #KS AH\n");
    EXPECT_EQ(sounds->_CountChordIndex, 0);
    Step(0.5f);
    // The half second above lets late second notes sound first, so only the move's notes remain to
    // compare.
    recorder->oneShots.clear();
    ASSERT_TRUE(Play("t0", 0, "f0"));
    Step(0.5f);
    EXPECT_EQ(Chords(), (std::vector<std::string>{"0-1"}));
}

} // namespace
} // namespace board_test
