/*
 * Tests the sound table: the climbing piano chords, one-shot playback and the gradual filling of
 * empty clips. A recording device keeps the name and gain of each sound, and stepping the app
 * moves the delayed second notes, the pause countdown and the loading queue forward. Chord tests
 * use a note table filled by the fixture, while loading tests empty it first and let Initialize
 * fetch clips from the registered resources. Since chord position and recorded sounds persist
 * between calls, a test resets or clears them before measuring a new run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "table/effects/Sounds.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPianoNotes = 12;

Sounds::Clip Note(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    // The samples must not be empty, because a clip without any is not played.
    c->pcm.assign(16, engine::AudioClip::ToPcm(0.1f));
    return c;
}

class SoundsTest : public ::testing::Test {
protected:
    SoundsTest() {
        Log::SetEcho(false);
        auto dev = std::make_unique<RecordingAudioDevice>();
        // Audio owns the device after the next line; this pointer is for reading and is valid
        // until the destructor clears the device.
        device = dev.get();
        Audio::SetDevice(std::move(dev));
        // The bus volume is global, so a level left by an earlier test must not carry over.
        Audio::SetVolume(AudioBus::Sound, 1.0f);
        Instantiate([this] {
            GameObject* go = GameObject::Create("Sounds");
            sounds = go->AddComponent<Sounds>();
            return go;
        });
        // Gives chord tests their notes without running Initialize.
        SetNotes(12);
        RegisterClips();
    }
    ~SoundsTest() override {
        // The registry is static and would otherwise keep these factories for later tests.
        Resources<AudioClip>::Clear();
        Audio::SetDevice(nullptr);
        Log::SetEcho(true);
    }

    // The clips by their resource names, each named after the table's field; the piano notes
    // out of order, so only their names can put them in order.
    static void RegisterClips() {
        Resources<AudioClip>::Clear();
        // Some resource names differ from the field they fill: "combo show" goes to Lose, "combo
        // fusion" to Popup and "combo run" to Win.
        const std::pair<const char*, const char*> clips[] = {
            {"Audio/Sound/btn clicked", "Btn_Clicked"}, {"Audio/Sound/btn hint", "Btn_Hint"},
            {"Audio/Sound/btn lock", "Btn_Lock"},       {"Audio/Sound/card move", "Card_Move"},
            {"Audio/Sound/card out from stock", "Card_Out_From_Stock"},
            {"Audio/Sound/card shuffle", "Card_Shuffle"}, {"Audio/Sound/card wrong", "Card_Wrong"},
            {"Audio/Sound/card slide", "Card_Slide"},     {"Audio/Sound/card undo", "Card_Undo"},
            {"Audio/Sound/combo show", "Lose"},           {"Audio/Sound/combo fusion", "Popup"},
            {"Audio/Sound/combo run", "Win"},             {"Audio/Sound/popup close", "Popup_Close"},
            {"Audio/Sound/popup open", "Popup_Open"}};
        for (const auto& [resource, name] : clips) {
            // Captured by value, as the factory runs only when the clip is asked for, after this
            // loop has ended.
            const std::string clipName = name;
            Resources<AudioClip>::Register(resource, [clipName] { return Note(clipName); });
        }
        for (int i : {7, 0, 11, 3, 10, 1, 9, 2, 8, 4, 6, 5})
            Resources<AudioClip>::Register("Audio/Piano/" + std::to_string(i), [i] { return Note(std::to_string(i)); });
    }
    void SetNotes(int n) {
        sounds->Piano_Notes.clear();
        for (int i = 0; i < n; ++i) sounds->Piano_Notes.push_back(Note(std::to_string(i)));
    }
    void Wait(float seconds) {
        // Steps whole frames. The small slack keeps float rounding from adding one: 0.25 s is 15
        // frames, and 0 s steps none.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) app.Step(kDt);
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : device->oneShots) out.push_back(p.clip);
        return out;
    }
    // The notes a run of chords plays: chord k is note k, then note k + 1.
    static std::vector<std::string> NotesOf(const std::vector<int>& chords) {
        std::vector<std::string> out;
        for (int k : chords) {
            out.push_back(std::to_string(k));
            out.push_back(std::to_string(k + 1));
        }
        return out;
    }

    App app;
    RecordingAudioDevice* device = nullptr;
    Sounds* sounds = nullptr;
};

// One run of moves: waitBefore has an entry per move, and chords lists the chord expected for
// each.
struct ChordCase {
    const char* name;
    std::vector<float> waitBefore;  // seconds before each move to a foundation
    bool autoplay;
    std::vector<int> chords;
};

TEST_F(SoundsTest, ChordsClimbWithQuickMovesAndStartAgainAfterAPause) {
    // Twelve manual moves reach chord 8 (notes 8 and 9) and stay there, while auto-complete
    // returns to 0 after it. A 4.2 s wait restarts a manual climb but 3.8 s does not, and
    // auto-complete goes on even after 5 s.
    const std::vector<ChordCase> cases = {
        {"one second apart, then a 4 s pause", {0, 1, 1, 4.2f}, false, {0, 1, 2, 0}},
        {"just under the pause keeps climbing", {0, 3.8f, 3.8f}, false, {0, 1, 2}},
        {"twelve quick moves stay on the top chord", std::vector<float>(12, 0.25f), false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8}},
        {"auto-complete wraps after the ninth chord", std::vector<float>(11, 0.25f), true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1}},
        {"auto-complete ignores pauses", {0, 5, 5}, true, {0, 1, 2}},
    };
    for (const ChordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one Sounds object, so each has to start from chord 0 with an empty
        // record.
        sounds->ResetPianoChord();
        device->oneShots.clear();
        for (float w : c.waitBefore) {
            Wait(w);
            sounds->PlayPianoChord(c.autoplay);
        }
        // The second note of a chord comes late; without this wait the last one would be missing.
        // It still arrives within 0.25 s, so quick chords do not interleave.
        Wait(0.3f);
        EXPECT_EQ(Played(), NotesOf(c.chords));
    }
}

TEST_F(SoundsTest, ANewGameStartsAtTheFirstChordEvenRightAfterAMove) {
    sounds->PlayPianoChord(false);
    Wait(0.5f);
    sounds->PlayPianoChord(false);
    Wait(0.5f);
    // Two chords have been played, so without the reset the next would be chord 2.
    sounds->ResetPianoChord();
    device->oneShots.clear();
    sounds->PlayPianoChord(false);
    Wait(0.3f);
    EXPECT_EQ(Played(), NotesOf({0}));
    // The reset also dropped the old countdown: the climb goes on from here, not from its timing.
    Wait(3.0f);
    // This move comes 3.3 s after the last one, inside the pause limit, but 4.3 s after the first
    // move of the old game. A countdown still running from that first move would have sent the
    // climb back to chord 0.
    sounds->PlayPianoChord(false);
    Wait(0.3f);
    EXPECT_EQ(Played(), NotesOf({0, 1}));
}

TEST_F(SoundsTest, AShortNoteTablePlaysWhatItHasAndNothingPastItsEnd) {
    // With notes 0 to 2, chord 0 plays 0 and 1, chord 1 plays 1 and 2, chord 2 has only note 2,
    // and later moves are silent.
    SetNotes(3);
    for (int i = 0; i < 6; ++i) {
        sounds->PlayPianoChord(false);
        Wait(0.25f);
    }
    EXPECT_EQ(Played(), (std::vector<std::string>{"0", "1", "1", "2", "2"}));

    // Emptied between the two notes of a chord.
    device->oneShots.clear();
    sounds->ResetPianoChord();
    sounds->PlayPianoChord(false);
    // The second note is looked up when it is due, not when the chord starts, so an emptied table
    // leaves it out.
    sounds->Piano_Notes.clear();
    Wait(0.3f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"0"}));
}

TEST_F(SoundsTest, ClipsPlayOnceUnderTheSoundVolume) {
    Audio::SetVolume(AudioBus::Sound, 0.5f);
    Sounds::Play(Note("Card_Move"));
    Sounds::Play(nullptr);
    Sounds::Play(std::make_shared<AudioClip>());  // empty
    ASSERT_EQ(device->oneShots.size(), 1u);
    EXPECT_EQ(device->oneShots[0].clip, "Card_Move");
    EXPECT_FLOAT_EQ(device->oneShots[0].gain, 0.5f);
    // At zero volume the sound is not sent to the device at all, rather than sent with a gain of
    // 0.
    Audio::SetVolume(AudioBus::Sound, 0.0f);
    Sounds::Play(Note("Card_Move"));
    EXPECT_EQ(device->oneShots.size(), 1u);
}

TEST_F(SoundsTest, InitializeFillsEmptyClipsAfterTheFirstFrameOnce) {
    // Initialize fills only what is empty, so the fixture's notes have to go for the loaded ones
    // to be seen.
    sounds->Piano_Notes.clear();
    const Sounds::Clip mine = Note("my win");
    sounds->Win = mine;
    sounds->Initialize();
    EXPECT_EQ(sounds->gameObject().name, "- Sounds");
    // Each field is loaded from its own resource name.
    const std::vector<std::pair<Sounds::Clip*, const char*>> fields = {
        {&sounds->Btn_Clicked, "Btn_Clicked"}, {&sounds->Btn_Hint, "Btn_Hint"},   {&sounds->Btn_Lock, "Btn_Lock"},
        {&sounds->Card_Move, "Card_Move"},     {&sounds->Card_Out_From_Stock, "Card_Out_From_Stock"},
        {&sounds->Card_Shuffle, "Card_Shuffle"}, {&sounds->Card_Wrong, "Card_Wrong"},
        {&sounds->Card_Slide, "Card_Slide"},   {&sounds->Card_Undo, "Card_Undo"}, {&sounds->Popup, "Popup"},
        {&sounds->Popup_Close, "Popup_Close"}, {&sounds->Popup_Open, "Popup_Open"}};
    // Nothing is synthesised before the first frame is drawn.
    app.Step(kDt);
    EXPECT_FALSE(sounds->Btn_Clicked);
    EXPECT_TRUE(sounds->Piano_Notes.empty());
    // A clip set while the table is still being made is kept.
    const Sounds::Clip lose = Note("my lose");
    sounds->Lose = lose;
    // Clips arrive over several frames. The limit of 60 makes a stalled queue fail the assertion
    // below instead of looping forever.
    for (int frame = 0; frame < 60 && !sounds->IsSynthesized(); ++frame) app.Step(kDt);
    ASSERT_TRUE(sounds->IsSynthesized());
    EXPECT_EQ(sounds->Win, mine);
    EXPECT_EQ(sounds->Lose, lose);
    // The list holds addresses of the fields, so it sees clips that were loaded after it was
    // built.
    for (const auto& [field, name] : fields) {
        ASSERT_TRUE(*field) << name;
        EXPECT_EQ((*field)->name, name);
    }
    ASSERT_EQ(sounds->Piano_Notes.size(), static_cast<size_t>(kPianoNotes));
    // The notes were registered in mixed order, yet each must sit at the index its name gives,
    // since chords pick notes by index.
    for (size_t i = 0; i < sounds->Piano_Notes.size(); ++i) EXPECT_EQ(sounds->Piano_Notes[i]->name, std::to_string(i));

    sounds->gameObject().name = "renamed";
    // An emptied field and a changed name would both be overwritten if a second Initialize did its
    // work again.
    sounds->Btn_Hint = nullptr;
    sounds->Initialize();
    app.Step(kDt);
    app.Step(kDt);
    EXPECT_EQ(sounds->gameObject().name, "renamed");
    EXPECT_FALSE(sounds->Btn_Hint);
}

TEST_F(SoundsTest, ClipsAndChordsAskedForBeforeTheirTurnStillPlay) {
    sounds->Piano_Notes.clear();
    sounds->Initialize();
    // No frame has run since Initialize, so neither this clip nor the notes have been reached by
    // the queue.
    Sounds::Play(sounds->Card_Wrong);
    sounds->PlayPianoChord(false);
    // Serving these requests early does not complete the table; the remaining clips still wait for
    // later frames.
    EXPECT_FALSE(sounds->IsSynthesized());
    Wait(0.3f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Card_Wrong", "0", "1"}));
    EXPECT_EQ(sounds->Piano_Notes.size(), static_cast<size_t>(kPianoNotes));
    // Made once: the queue does not make it again.
    const Sounds::Clip wrong = sounds->Card_Wrong;
    while (!sounds->IsSynthesized()) app.Step(kDt);
    // Compares the shared pointers, not the names, because a second clip made from the same
    // resource would have an equal name.
    EXPECT_EQ(sounds->Card_Wrong, wrong);
}

}  // namespace
