#pragma once
// One tile of the theme chooser: a card face set, a card back or a background of the sprite
// catalogue. A click makes its theme the one in use, at once on the board on screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/settings/GameSettingsManager.h"

class ChoiceCardControl : public engine::Cloneable<ChoiceCardControl> {
public:
    TypeCard typeCard = TypeCard::unknow;
    int idcard = 0;                                // the catalogue index it stands for
    engine::Ref<engine::ui::Image> imgCard;        // shows the theme
    engine::Ref<engine::ui::CanvasGroup> imgchoice; // the chosen mark, shown through its opacity
    bool isLock = false;                           // scene data: a tile acts only when set
    engine::Ref<engine::ui::Button> button;        // its click is bound when the tile starts

    engine::Ref<UserProfile> userProfile;
    engine::Ref<GameSettingsManager> gameSettingsManager;

    // Takes the profile and the settings from the instance registry (the board on screen comes
    // through the settings' navigation), and binds its own button (a listener set on the template
    // would call the template).
    void Start() override;

    void PressChoice();
    void SetChosen(bool chosen);
    bool IsChosen() const;
    // Back to the object pool; nothing calls it.
    void DespawnData();

private:
    void FindServices();
};
