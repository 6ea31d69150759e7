// The resources the app registers at start: the sound table and the two resource lists load
// everything they name, from the synthesised clips and the generated art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/scenes/GameResources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "table/effects/ParticleSprites.h"
#include "table/effects/Sounds.h"
#include "table/unplaced/SolitaireResourceLists.h"

namespace {

TEST(GameResources, SoundsInitializeLoadsEveryClipAndTenOrMorePianoNotesByName) {
    engine::Log::SetEcho(false);
    // The resources have to be registered before Initialize and Load look them up by name.
    RegisterGameResources();
    {
        // The app lives in an inner scope, so it and its objects are gone before the log echo is
        // turned on again.
        engine::App app;
        Sounds* sounds = engine::GameObject::Create("Sounds")->AddComponent<Sounds>();
        sounds->Initialize();
        // Synthesis ends some frames after Initialize, so the app is stepped for at most 60
        // frames, one second of game time. The assertion after the loop tells a finished run from
        // one that ran out of frames.
        for (int frame = 0; frame < 60 && !sounds->IsSynthesized(); ++frame) app.Step(1.0f / 60.0f);
        ASSERT_TRUE(sounds->IsSynthesized());
        for (const Sounds::Clip* clip :
             {&sounds->Btn_Clicked, &sounds->Btn_Hint, &sounds->Btn_Lock, &sounds->Card_Move, &sounds->Card_Out_From_Stock,
              &sounds->Card_Shuffle, &sounds->Card_Wrong, &sounds->Card_Slide, &sounds->Card_Undo, &sounds->Lose,
              &sounds->Popup, &sounds->Win, &sounds->Popup_Close, &sounds->Popup_Open}) {
            // Stops at a missing clip, since the next line reads through it.
            ASSERT_TRUE(*clip);
            EXPECT_FALSE((*clip)->pcm.empty()) << (*clip)->name;
        }
        ASSERT_GE(sounds->Piano_Notes.size(), 10u) << "the top chord plays notes 8 and 9";
        // Ties the field to its resource path: loading that path again must give the same clip
        // that Initialize stored.
        EXPECT_EQ(sounds->Win, engine::Resources<engine::AudioClip>::Load("Audio/Sound/combo run"));
    }
    engine::Log::SetEcho(true);
}

TEST(GameResources, TheResourceListsNameFoldersOfTheGeneratedArt) {
    RegisterGameResources();
    const auto& backgrounds = SolitaireBackgroundList::Sprites();
    // The exact count also guards front() and back(), which need a list that is not empty.
    ASSERT_EQ(backgrounds.size(), 16u);
    EXPECT_EQ(backgrounds.front().ResourcesName, "Background/Solitaire Background 1");
    EXPECT_EQ(backgrounds.back().ResourcesName, "Background/Solitaire Background 16");
    for (const auto& entry : {backgrounds.front(), backgrounds.back()}) {
        const auto sprites = entry.GetSprites();
        ASSERT_EQ(sprites.size(), 1u) << entry.ResourcesName;
        EXPECT_GT(sprites[0]->width, 0.0f);
    }

    auto& cards = SolitaireCardTextureList::Sprites();
    ASSERT_EQ(cards.size(), 30u);
    EXPECT_EQ(cards.back().ResourcesName, "Card/Cards 30");
    const auto faces = cards[0].GetSprites();
    // Four suits of ten numbers make 40 and four suits of three pictures make 12. The size is
    // asserted first because single faces are indexed below.
    ASSERT_EQ(faces.size(), 52u) << "a face set: 40 numbers, then 12 pictures";
    EXPECT_EQ(cards[0].GetSprites()[7], faces[7]) << "kept, not loaded again";
    EXPECT_NE(faces[0], faces[1]);

    EXPECT_TRUE(ParticleSprites::SoftDot());
    EXPECT_NE(ParticleSprites::SuitPip(0), ParticleSprites::SuitPip(1));
}

TEST(GameResources, TheStoredDealsAreTheShippedFileByteForByte) {
    RegisterGameResources();
    const char* source = std::getenv("GAME_SOURCE_DIR");
    // Building a std::string from a null pointer is undefined, so a missing variable has to stop
    // the test here.
    ASSERT_NE(source, nullptr);
    // Binary mode keeps the platform from translating line ends, which the comparison below counts
    // as content.
    std::ifstream in(std::string(source) + "/app/text/stage-level/Draw1.txt", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened also reads as an empty string, so this catches a wrong path
    // too.
    ASSERT_FALSE(file.empty());
    const auto text = engine::Resources<std::string>::Load("Stage Level/Draw1");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, file) << "line ends and all";
}

}  // namespace
