#pragma once
// The popups' screenshot stage: the sprite catalogue the game builds, a profile, the felt behind
// and a canvas for the popups over it, on a headless app at 540x960 with preferences in memory.

#include <string>

#include "app/art/ArtCatalogue.h"
#include "app/scenes/BoardArt.h"
#include "app/scenes/ScreenKit.h"
#include "engine/store/Prefs.h"
#include "screens/profile/UserProfile.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/screens/ShotPath.h"

namespace endgame_test {

class PopupShotFixture : public UiFixture {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(&prefs);
        scenes::BuildSpriteCatalogue(art);
        engine::GameObject::Create("Profile")->AddComponent<UserProfile>();
        auto* back = uikit::MakeCanvas("Back", 0);
        scenekit::Felt(back);
        popups = uikit::MakeCanvas("Popups", 40);
        Step(1);
    }
    void TearDown() override { engine::Prefs::SetCurrent(nullptr); }
    // Every text drawn in the frame, and the frame saved as `file`.
    std::string Shoot(const std::string& file) {
        Step(30); // past the open clip
        EXPECT_TRUE(testshots::SaveShot(renderer->drawList(), file));
        std::string texts;
        for (const engine::DrawItem& item : renderer->drawList().items)
            if (!item.text.empty()) texts += item.text + "|";
        return texts;
    }
    engine::Prefs prefs;
    art::ArtCatalogue art;
    engine::GameObject* popups = nullptr;
};

} // namespace endgame_test
