/*
 * Checks what Audio passes on to its device, using one that records the calls. The fixture
 * installs a fresh device for each test and removes it afterwards, as Audio is reached through
 * static calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"

using namespace engine;

namespace {

// A constant level is enough, as no test here looks at the samples; a count of 0 gives an empty
// clip.
std::shared_ptr<AudioClip> Clip(const std::string& name, size_t samples = 100) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->pcm.assign(samples, AudioClip::ToPcm(0.25f));
    return c;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto dev = std::make_unique<RecordingAudioDevice>();
        // Taken before the move leaves dev empty; used only to read the records until TearDown
        // replaces the device.
        rec = dev.get();
        Audio::SetDevice(std::move(dev));
        // Volumes outlast a test, so each one starts again from 1.
        for (auto bus : {AudioBus::Sound, AudioBus::Interface, AudioBus::Music}) Audio::SetVolume(bus, 1.0f);
    }
    void TearDown() override { Audio::SetDevice(nullptr); }
    RecordingAudioDevice* rec = nullptr;
};

}  // namespace

TEST_F(AudioFixture, OneShotsCarryClipVolumeTimesBusVolume) {
    Audio::SetVolume(AudioBus::Sound, 0.5f);
    Audio::SetVolume(AudioBus::Interface, 0.8f);
    Audio::PlayOneShot(Clip("card move"), 0.5f);
    Audio::PlayOneShot(Clip("btn clicked"), 1.0f, AudioBus::Interface);
    Audio::PlayOneShot(Clip("card move"), 3.0f);  // clamped to 1
    ASSERT_EQ(rec->oneShots.size(), 3u);
    EXPECT_EQ(rec->oneShots[0].clip, "card move");
    EXPECT_FLOAT_EQ(rec->oneShots[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(rec->oneShots[1].gain, 0.8f);
    EXPECT_FLOAT_EQ(rec->oneShots[2].gain, 0.5f);
}

// Three separate reasons to stay silent: no clip, a clip without samples, and a bus at volume 0.
TEST_F(AudioFixture, SilentOrMissingClipsPlayNothing) {
    Audio::PlayOneShot(nullptr);
    Audio::PlayOneShot(Clip("empty", 0));
    Audio::SetVolume(AudioBus::Sound, 0.0f);
    Audio::PlayOneShot(Clip("muted"));
    Audio::SetVolume(AudioBus::Sound, NAN);
    // A stored NaN would fail this check, as NaN equals nothing.
    EXPECT_EQ(Audio::Volume(AudioBus::Sound), 0.0f);
    EXPECT_TRUE(rec->oneShots.empty());
}

TEST_F(AudioFixture, MusicFollowsTheMusicVolume) {
    Audio::PlayMusic(Clip("theme"), 0.5f);
    EXPECT_EQ(rec->music, "theme");
    EXPECT_TRUE(rec->musicLoops);
    EXPECT_FLOAT_EQ(rec->musicGain, 0.5f);
    Audio::SetVolume(AudioBus::Music, 0.5f);
    // The new bus volume reaches music already playing: 0.5 for the clip times 0.5 for the bus.
    EXPECT_FLOAT_EQ(rec->musicGain, 0.25f);
    EXPECT_EQ(Audio::MusicName(), "theme");
    Audio::StopMusic();
    EXPECT_TRUE(rec->music.empty());
    EXPECT_TRUE(Audio::MusicName().empty());
}

// Uses no fixture, so no device is installed; it passes if the calls return.
TEST(Audio, NoDeviceIsHarmless) {
    Audio::SetDevice(nullptr);
    Audio::PlayOneShot(Clip("x"));
    Audio::PlayMusic(Clip("y"));
    Audio::StopMusic();
    SUCCEED();
}
