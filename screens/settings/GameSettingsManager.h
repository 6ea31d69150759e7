#pragma once
// The four stored settings (music, sounds, hand side, draw one or three) and the settings popup
// with its theme chooser for card faces, card backs and backgrounds.
//
// Each getter is true exactly when the stored integer is 1; a missing key reads as 1. The music,
// sound and draw setters write only on a change; the hand setter writes and repaints on every call.
// None of them asks the preference store to save at once.

#include <memory>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/common/OverlapHold.h"
#include "screens/common/ScreenNavigation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChoiceCardControl;
class SolitaireGameplayController;
class UserProfile;

// The kind of a chooser tile.
enum class TypeCard { unknow = 0, cardface = 1, cardback = 2, background = 3 };

class GameSettingsManager : public engine::Cloneable<GameSettingsManager> {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static constexpr const char* MUSIC_STATUS_KEY = "MUSIC_STATUS_KEY";
    static constexpr const char* SOUND_STATUS_KEY = "SOUND_STATUS_KEY";
    static constexpr const char* IS_RIGHT_HAND_KEY = "IS_RIGHT_HAND_KEY";
    static constexpr const char* IS_1_CARD_KEY = "IS_1_CARD_KEY";
    // The sprite of a face set that stands for the whole set (the King of Hearts).
    static constexpr int kFacePreviewSprite = 11;

    static bool MusicIsOn();
    static bool SoundIsOn();
    static bool IsRightHand();
    static bool Is1Card(); // a stock tap draws one card, else three

    // On a change only: stores, and sets the music volume.
    void SetMusicIsOn(bool on);
    // On a change only: stores, sets the sound and interface volumes, repaints the sound icon.
    void SetSoundIsOn(bool on);
    // On a change only: stores, repaints the draw images, re-binds the running board's touch.
    void SetIs1Card(bool one);
    // On every call: repaints the hand icon and label ("Right"/"Left") and stores.
    void SetIsRightHand(bool right);

    // --- Scene data ---
    engine::Ref<engine::ui::CanvasGroup> popupSetting;
    engine::Ref<engine::ui::CanvasGroup> popupChoice;
    engine::Ref<engine::Transform> content;        // parent of the chooser's tiles
    engine::Ref<engine::ui::ScrollRect> choiceScrollView; // the chooser's view over `content` (viewport, then content)
    engine::Ref<ChoiceCardControl> choiceTemplate; // the tile template (inactive)
    std::vector<engine::Ref<ChoiceCardControl>> listtmp;
    engine::Ref<engine::ui::Image> customCardFace;
    engine::Ref<engine::ui::Image> customCardBack;
    engine::Ref<engine::ui::Image> customBackground;
    engine::Ref<engine::ui::Image> imgelogo;
    SpritePtr imagecf, imagecb, imgebg;
    engine::Ref<engine::ui::Text> choiceTxt;
    engine::Ref<engine::ui::Image> imgeSound;
    SpritePtr sfxOn, sfxOff;
    engine::Ref<engine::ui::Image> draw1, draw3;
    SpritePtr drawOn, drawOff;
    engine::Ref<engine::ui::Image> imgeHand;
    engine::Ref<engine::ui::Text> txtHand;
    SpritePtr handRightOn, handLeftOn;

    // Taken from the instance registry at start.
    engine::Ref<UserProfile> userProfile;
    // The gameplay screen, handed in by the scene builder: the board on screen and the play clock.
    std::shared_ptr<ScreenNavigation> navigation;

    // Registers the settings in the instance registry.
    void Awake() override;
    // Applies the stored volumes and paints the icons.
    void Start() override;

    // --- Button handlers ---
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();
    void OnHandButtonPressed();
    void OnCardButtonPressed(bool _bool);
    void OpenSetting();
    // Hides the popup, then lays out a board on screen for the stored hand side.
    void ClosePopup();
    void SpawnChoice(int typeCard);
    void ClosePopupsetting();
    void OnCloseButtonPressed() {}
    void SetSFXUI() {}
    void SetHandUI() {}
    void SpawnCard() {}

    bool IsSettingShowing() const;
    bool IsChoiceShowing() const;

    // The preview sprites of the themes in use, and of catalogue entries.
    static SpritePtr FacePreview(int index);
    void RefreshPreviews();
    // Shows the background in use wherever the screens and the board show it.
    void ApplyBackground();
    // The board of the gameplay screen, or none.
    SolitaireGameplayController* BoardOnScreen() const;

private:
    // Holds the play clock while the settings or the chooser shows.
    void HoldBoard();
    OverlapHold overlap_;
    void PaintSound(bool on);
    void PaintDraw(bool one);
    void PaintHand(bool right, bool withSide);
};
