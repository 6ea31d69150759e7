/*
 * Builds the art catalogue and the settings screen that the settings tests work on, out of
 * one-pixel sprites that differ only by name. SetUp adds the filled catalogue and a profile to the
 * driver's board. MakeSettings is a separate call for the test to make after that, as it uses the
 * app and navigation SetUp leaves ready. Named puts the name on a sprite and NameOf reads it back,
 * so a test can tell by text which sprite an image shows.
 */
#include "tests/screens/endgame/SettingsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace endgame_test {

SpritePtr Named(const std::string& name) {
    engine::Image image(1, 1);
    return engine::Sprite::FromImage(std::move(image), name);
}

// A null sprite reads as an empty name, so an image with nothing set can be compared without a
// null check.
std::string NameOf(const SpritePtr& sprite) { return sprite ? sprite->name : ""; }

void SettingsFixture::SetUp() {
    DriverBoardFixture::SetUp();
    catalogue = engine::GameObject::Create("Catalogue")->AddComponent<AllCardAndBg>();
    for (int f = 0; f < kFaces; ++f) {
        CardNumber numbers;
        // Face and index both count from 0, so the sixth number sprite of the second face is
        // "face1-n5" and its first picture "face1-p0". Each face has 40 of one and 12 of the
        // other, 52 in all.
        for (int i = 0; i < 40; ++i) numbers.listCardNumber.push_back(Named("face" + std::to_string(f) + "-n" + std::to_string(i)));
        CardPicture pictures;
        for (int i = 0; i < 12; ++i) pictures.listCardPicture.push_back(Named("face" + std::to_string(f) + "-p" + std::to_string(i)));
        catalogue->cardNumber.push_back(numbers);
        catalogue->cardPicture.push_back(pictures);
    }
    for (int b = 0; b < kBacks; ++b) catalogue->cardBack.push_back(Named("back" + std::to_string(b)));
    for (int b = 0; b < kBackgrounds; ++b) catalogue->background.push_back(Named("bg" + std::to_string(b)));
    profile = engine::GameObject::Create("Profile")->AddComponent<UserProfile>();
    app->Step(board_test::kFrame);
}

void SettingsFixture::MakeSettings() {
    using namespace engine;
    GameObject* root = GameObject::Create("Settings");
    settings = root->AddComponent<GameSettingsManager>();
    settings->navigation = navigation;  // as the scene builder hands it: the board on screen
    auto image = [&](const char* name) { return GameObject::Create(name, &root->transform())->AddComponent<ui::Image>(); };
    auto text = [&](const char* name) { return GameObject::Create(name, &root->transform())->AddComponent<ui::Text>(); };
    // Both popups start fully transparent, so a test can see one being opened.
    auto group = [&](const char* name) {
        auto* g = GameObject::Create(name, &root->transform())->AddComponent<ui::CanvasGroup>();
        g->alpha = 0.0f;
        return g;
    };
    settings->popupSetting = group("PopupSetting");
    settings->popupChoice = group("PopupChoice");
    settings->content = &GameObject::Create("Content", &root->transform())->transform();
    settings->customCardFace = image("FacePreview");
    settings->customCardBack = image("BackPreview");
    settings->customBackground = image("BackgroundPreview");
    settings->imgelogo = image("Logo");
    settings->imagecf = Named("logo-face");
    settings->imagecb = Named("logo-back");
    settings->imgebg = Named("logo-bg");
    settings->choiceTxt = text("ChoiceTitle");
    settings->imgeSound = image("SoundIcon");
    // Each state of a switch has a sprite with its own name, which is how a test tells on from
    // off.
    settings->sfxOn = Named("sfxOn");
    settings->sfxOff = Named("sfxOff");
    settings->draw1 = image("Draw1");
    settings->draw3 = image("Draw3");
    settings->drawOn = Named("drawOn");
    settings->drawOff = Named("drawOff");
    settings->imgeHand = image("HandIcon");
    settings->txtHand = text("HandLabel");
    settings->handRightOn = Named("handRight");
    settings->handLeftOn = Named("handLeft");

    // The pattern for a choice tile. Its card and mark hang under the tile, not under the root as
    // the helpers above would place them, so they are hidden along with it. It starts locked and
    // stays inactive, so the pattern itself is not shown among the choices.
    GameObject* tile = GameObject::Create("Tile", &root->transform());
    auto* choice = tile->AddComponent<ChoiceCardControl>();
    choice->isLock = true;
    choice->imgCard = GameObject::Create("Card", &tile->transform())->AddComponent<ui::Image>();
    choice->imgchoice = GameObject::Create("Mark", &tile->transform())->AddComponent<ui::CanvasGroup>();
    tile->SetActive(false);
    settings->choiceTemplate = choice;
    // The frame is stepped only now, so that whatever the manager does in it finds every field
    // above filled in.
    app->Step(board_test::kFrame);
}

} // namespace endgame_test
