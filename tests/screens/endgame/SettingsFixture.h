#pragma once
// A board on a headless app (the board tests' fixture) plus what the settings popup works on: a
// small sprite catalogue whose sprites are told apart by name, the profile, and a settings
// manager wired to its images and popups as the scene data would.

#include <string>

#include "engine/render/Sprite.h"
#include "screens/settings/ChoiceCardControl.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/profile/UserProfile.h"
#include "table/host/AllCardAndBg.h"
#include "tests/screens/endgame/DriverBoardFixture.h"

namespace endgame_test {

// A 1x1 sprite called `name`.
SpritePtr Named(const std::string& name);
// Name of a sprite, "" for none.
std::string NameOf(const SpritePtr& sprite);

class SettingsFixture : public DriverBoardFixture {
protected:
    static constexpr int kFaces = 3, kBacks = 4, kBackgrounds = 2;

    void SetUp() override;
    // Builds the settings manager (and starts it).
    void MakeSettings();

    AllCardAndBg* catalogue = nullptr;
    UserProfile* profile = nullptr;
    GameSettingsManager* settings = nullptr;
};

} // namespace endgame_test
