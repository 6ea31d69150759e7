// The stored settings, the popup's setters and labels, the ON/OFF buttons and the theme chooser.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/settings/HandButtonController.h"
#include "screens/settings/SettingToggleButtons.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "tests/screens/endgame/SettingsFixture.h"

namespace endgame_test {
namespace {

using GSM = GameSettingsManager;

class SettingsTest : public SettingsFixture {};

// All four getters share one rule, so each stored value is written under every key and the four
// answers are compared at once. The hand button's own getter has to agree with the popup's.
TEST_F(SettingsTest, GettersAreTrueExactlyWhenTheStoredValueIsOne) {
    const char* keys[] = {GSM::MUSIC_STATUS_KEY, GSM::SOUND_STATUS_KEY, GSM::IS_RIGHT_HAND_KEY, GSM::IS_1_CARD_KEY};
    auto read = [] {
        return std::vector<bool>{GSM::MusicIsOn(), GSM::SoundIsOn(), GSM::IsRightHand(), GSM::Is1Card()};
    };
    EXPECT_EQ(read(), std::vector<bool>(4, true)) << "no stored settings: all on";
    EXPECT_TRUE(HandButtonController::IsRightHand());

    struct Case {
        int stored;
        bool on;
    };
    // The values 2 and -1 show that the getters compare with 1 and do not take just any non-zero
    // number as on.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        for (const char* key : keys) prefs.SetInt(key, c.stored);
        EXPECT_EQ(read(), std::vector<bool>(4, c.on)) << "stored " << c.stored;
        EXPECT_EQ(HandButtonController::IsRightHand(), c.on) << "stored " << c.stored;
    }
}

// With nothing stored every setting reads as on, so the first three calls ask for the value
// already in force. They must leave no key, no new volume and no repainted icon behind; the later
// calls make real changes and must do all of it.
TEST_F(SettingsTest, MusicSoundAndDrawSettersWriteOnlyOnAChange) {
    MakeSettings();
    // A volume the setters would never set shows whether they touched it.
    engine::Audio::SetVolume(engine::AudioBus::Music, 0.5f);
    engine::Audio::SetVolume(engine::AudioBus::Sound, 0.5f);
    // Emptying the sprites does for the icons what the odd volume does for the buses: a repaint
    // would fill them again.
    settings->imgeSound->sprite = nullptr;
    settings->draw1->sprite = nullptr;

    settings->SetMusicIsOn(true);
    settings->SetSoundIsOn(true);
    settings->SetIs1Card(true);
    EXPECT_FALSE(prefs.HasKey(GSM::MUSIC_STATUS_KEY));
    EXPECT_FALSE(prefs.HasKey(GSM::SOUND_STATUS_KEY));
    EXPECT_FALSE(prefs.HasKey(GSM::IS_1_CARD_KEY));
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Music), 0.5f);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Sound), 0.5f);
    EXPECT_EQ(settings->imgeSound->sprite, nullptr);
    EXPECT_EQ(settings->draw1->sprite, nullptr);

    settings->SetMusicIsOn(false);
    // The fallback of -9 tells a missing key from a stored 0.
    EXPECT_EQ(prefs.GetInt(GSM::MUSIC_STATUS_KEY, -9), 0);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Music), 0.0f);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Sound), 0.5f) << "music leaves the sounds alone";

    settings->SetSoundIsOn(false);
    EXPECT_EQ(prefs.GetInt(GSM::SOUND_STATUS_KEY, -9), 0);
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Sound), 0.0f);
    // The sound setting also silences the interface bus, while the music bus has its own setting.
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Interface), 0.0f);
    EXPECT_EQ(NameOf(settings->imgeSound->sprite), "sfxOff");

    // Music was just switched off and stands at 0, so it is raised again; otherwise a draw setter
    // that muted it would go unnoticed.
    engine::Audio::SetVolume(engine::AudioBus::Music, 0.5f);
    settings->SetIs1Card(false);
    EXPECT_EQ(prefs.GetInt(GSM::IS_1_CARD_KEY, -9), 0);
    // The two draw icons work as a pair: turning one-card draw off must light the three-card icon
    // in the same call.
    EXPECT_EQ(NameOf(settings->draw1->sprite), "drawOff");
    EXPECT_EQ(NameOf(settings->draw3->sprite), "drawOn");
    EXPECT_FLOAT_EQ(engine::Audio::Volume(engine::AudioBus::Music), 0.5f) << "the draw setting keeps the music";
}

// Follows the label through its two forms. With 1 stored it reads "Right Hand" after the start,
// "Right" once the popup opens, and "Left" after a press, which stores 0. The second case runs the
// same path from the other side.
TEST_F(SettingsTest, HandLabelReadsHandAfterStartAndTheBareSideAfterASwitch) {
    struct Case {
        int stored;
        const char* afterStart;
        const char* opened;
        const char* afterPress;
        int storedAfter;
    };
    for (Case c : {Case{1, "Right Hand", "Right", "Left", 0}, Case{0, "Left Hand", "Left", "Right", 1}}) {
        // This has to come before MakeSettings, because the long label is painted when the manager
        // starts.
        prefs.SetInt(GSM::IS_RIGHT_HAND_KEY, c.stored);
        MakeSettings();
        EXPECT_EQ(settings->txtHand->text, c.afterStart);
        // Open, the control never shows the long form beside the switch's short one.
        settings->OpenSetting();
        EXPECT_EQ(settings->txtHand->text, c.opened);
        settings->OnHandButtonPressed();
        EXPECT_EQ(settings->txtHand->text, c.afterPress);
        EXPECT_EQ(prefs.GetInt(GSM::IS_RIGHT_HAND_KEY, -9), c.storedAfter);
        // The manager is destroyed and a frame is run before the next round, since MakeSettings
        // would only replace the pointer to it.
        engine::Destroy(&settings->gameObject());
        app->Step(board_test::kFrame);
    }
    // The hand setter writes and repaints even without a change.
    prefs.DeleteKey(GSM::IS_RIGHT_HAND_KEY);
    MakeSettings();
    // The key is gone, which already reads as right-handed, so the call below asks for no change.
    // The cleared text shows that the label is painted anyway, unlike the music, sound and draw
    // setters, which do nothing in that case.
    settings->txtHand->text.clear();
    settings->SetIsRightHand(true);
    EXPECT_TRUE(prefs.HasKey(GSM::IS_RIGHT_HAND_KEY));
    EXPECT_EQ(settings->txtHand->text, "Right");
    EXPECT_EQ(NameOf(settings->imgeHand->sprite), "handRight");
}

// Compares two ways of switching the hand. The popup stores the new side but leaves the board as
// it is until ClosePopup, while the separate hand button moves the board within the click itself.
TEST_F(SettingsTest, PopupRelaysOutTheBoardOnCloseAndTheHandButtonAtOnce) {
    MakeBoard(board_test::NewDeal());
    MakeSettings();
    settings->OpenSetting();
    EXPECT_TRUE(settings->IsSettingShowing());
    settings->OnHandButtonPressed();
    EXPECT_TRUE(board->isRightHand) << "still the old side while the popup is open";
    settings->ClosePopup();
    EXPECT_FALSE(settings->IsSettingShowing());
    EXPECT_FALSE(board->isRightHand);

    auto* hand = engine::GameObject::Create("Hand")->AddComponent<HandButtonController>();
    // The popup left 0 stored, so this click flips it back to 1 and the board returns to the
    // right.
    hand->ButtonClicked();
    EXPECT_TRUE(board->isRightHand);
    EXPECT_EQ(prefs.GetInt(GSM::IS_RIGHT_HAND_KEY, -9), 1);
}

// Covers two kinds of toggle: the music button paints its own label and background, while the
// sound button only fires events for others to act on.
TEST_F(SettingsTest, OnOffButtonsPaintTheirTextAndColour) {
    MakeSettings();
    engine::GameObject* go = engine::GameObject::Create("MusicButton");
    go->SetActive(false); // wired before it is enabled, as a scene loads
    auto* button = go->AddComponent<SolitaireMusicButtonController>();
    button->background = engine::GameObject::Create("Bg", &go->transform())->AddComponent<engine::ui::Image>();
    button->label = engine::GameObject::Create("Label", &go->transform())->AddComponent<engine::ui::Text>();
    // Enabling the object is what first paints it, so the background and label have to be assigned
    // by now.
    go->SetActive(true);
    EXPECT_EQ(button->label->text, "ON");
    EXPECT_EQ(button->background->color, engine::Color::FromBytes(0x35, 0x6E, 0xB6));

    button->ButtonClicked();
    EXPECT_FALSE(GSM::MusicIsOn());
    EXPECT_EQ(button->label->text, "OFF");
    EXPECT_EQ(button->background->color, engine::Color::FromBytes(0x40, 0x40, 0x40));

    auto* events = go->AddComponent<SoundButtonController>();
    std::vector<std::string> fired;
    events->buttonOn.AddListener([&] { fired.push_back("on"); });
    events->buttonOff.AddListener([&] { fired.push_back("off"); });
    // No sound setting is stored, so this reports "on". The call after it flips the setting and
    // reports "off", which gives the expected pair in that order.
    events->UpdateValue();
    events->setSoundOn(true);  // the flag is not used: it flips
    EXPECT_EQ(fired, (std::vector<std::string>{"on", "off"}));
    EXPECT_FALSE(GSM::SoundIsOn());
}

// --- Theme chooser ---

std::vector<int> Marked(const GameSettingsManager& s) {
    // Collects the ids of all the chosen tiles and not just the first, so a comparison with a
    // one-element list also fails when two tiles are marked. Empty entries are skipped.
    std::vector<int> marked;
    for (const auto& tile : s.listtmp)
        if (tile && tile->IsChosen()) marked.push_back(tile->idcard);
    return marked;
}

TEST_F(SettingsTest, ChooserShowsOneTilePerThemeAndMarksTheOneInUse) {
    MakeSettings();
    // Only the face and the back are set. The background is left alone, so its case expects the
    // mark on tile 0.
    profile->SetInUseCardFace(2);
    profile->SetInUseCardback(1);
    struct Case {
        int type;
        const char* title;
        const char* logo;
        int tiles;
        const char* firstPicture;
        int marked;
    };
    const Case cases[] = {
        {1, "CARD FACE", "logo-face", kFaces, "face0-p11", 2}, // a face set shows its King of Hearts
        {2, "CARD BACK", "logo-back", kBacks, "back0", 1},
        {3, "BACKGROUND", "logo-bg", kBackgrounds, "bg0", 0},
    };
    // Each round goes from the settings popup to the chooser and back, checking that only one of
    // them shows at a time and that closing the chooser empties its tile list. The next kind
    // therefore starts from no tiles.
    for (const Case& c : cases) {
        settings->OpenSetting();
        settings->SpawnChoice(c.type);
        EXPECT_TRUE(settings->IsChoiceShowing());
        EXPECT_FALSE(settings->IsSettingShowing());
        EXPECT_EQ(settings->choiceTxt->text, c.title);
        EXPECT_EQ(NameOf(settings->imgelogo->sprite), c.logo);
        // This stops the test on a wrong count, because the next line reads the first tile.
        ASSERT_EQ(static_cast<int>(settings->listtmp.size()), c.tiles) << c.title;
        EXPECT_EQ(NameOf(settings->listtmp[0]->imgCard->sprite), c.firstPicture);
        EXPECT_EQ(Marked(*settings), std::vector<int>{c.marked}) << c.title;
        settings->ClosePopupsetting();
        EXPECT_TRUE(settings->listtmp.empty());
        EXPECT_TRUE(settings->IsSettingShowing());
    }
    settings->SpawnChoice(7);
    EXPECT_TRUE(settings->listtmp.empty()) << "an unknown kind shows the empty chooser";
}

// Valid backs are 0 to 3, so the loop tries 4 (just past the end), 14 and -1. The chooser must
// still list all four backs and simply mark none.
TEST_F(SettingsTest, StoredThemeIndexOutsideTheCatalogueMarksNoTile) {
    MakeSettings();
    for (int index : {kBacks, kBacks + 10, -1}) {
        profile->SetInUseCardback(index);
        settings->SpawnChoice(2);
        EXPECT_EQ(static_cast<int>(settings->listtmp.size()), kBacks);
        EXPECT_TRUE(Marked(*settings).empty()) << "index " << index;
        settings->ClosePopupsetting();
        app->Step(board_test::kFrame);
    }
}

// One press has to reach four places: the profile, the mark in the chooser, the preview in the
// popup and the cards on the board. No popup is closed before the board is checked.
TEST_F(SettingsTest, PickingATileChangesTheThemeOnTheBoardAtOnce) {
    MakeBoard(board_test::NewDeal());
    MakeSettings();
    settings->OpenSetting();
    EXPECT_EQ(NameOf(settings->customCardBack->sprite), "back0");

    settings->SpawnChoice(2);
    // The tiles have only just been created, so a frame runs before one of them is pressed.
    app->Step(board_test::kFrame);
    settings->listtmp[3]->PressChoice();
    EXPECT_EQ(profile->InUseCardback(), 3);
    EXPECT_EQ(Marked(*settings), std::vector<int>{3});
    EXPECT_EQ(NameOf(settings->customCardBack->sprite), "back3");
    // Every card's back is checked, since a theme change must not miss any of them.
    for (const auto& tile : board->CardController->Cards) EXPECT_EQ(NameOf(tile->HideImage->sprite), "back3");
    settings->ClosePopupsetting();

    settings->SpawnChoice(1);
    app->Step(board_test::kFrame);
    settings->listtmp[1]->PressChoice();
    EXPECT_EQ(profile->InUseCardFace(), 1);
    EXPECT_EQ(NameOf(settings->customCardFace->sprite), "face1-p11");
    // Cards of one set carry different sprites, so only the prefix is compared: `rfind` with
    // position 0 returns 0 exactly when the name begins with "face1-".
    for (const auto& tile : board->CardController->Cards)
        EXPECT_EQ(NameOf(tile->Image->sprite).rfind("face1-", 0), 0u) << NameOf(tile->Image->sprite);
    settings->ClosePopupsetting();

    settings->SpawnChoice(3);
    app->Step(board_test::kFrame);
    settings->listtmp[1]->isLock = false; // a tile the template left unlocked only clicks
    settings->listtmp[1]->PressChoice();
    // The background in use stays at 0 and the mark stays on tile 0, so the press changed neither
    // the profile nor the chooser.
    EXPECT_EQ(profile->InUseBackground(), 0);
    EXPECT_EQ(Marked(*settings), std::vector<int>{0});
}

} // namespace
} // namespace endgame_test
