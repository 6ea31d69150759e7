// What a player meets first, clicked through the whole game as built with injected mouse input.

#include "tests/screens/gameplay/BootFixture.h"

#include <algorithm>
#include <array>

namespace {

using boot_test::GameplayBoot;

// Pixels of `box` that differ between two frames.
int Differing(const engine::Image& a, const engine::Image& b, const std::array<int, 4>& box) {
    int n = 0;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x)
            if (!std::equal(a.At(x, y), a.At(x, y) + 4, b.At(x, y))) ++n;
    return n;
}

TEST_F(GameplayBoot, APopupsBodyHidesTheHomeScreenBehindIt) {
    Boot();
    ASSERT_TRUE(Press("✕")) << "the daily calendar's close";
    struct Case {
        const char* opener;
        const char* face;
        const char* closer;
    };
    for (const Case& c : {Case{"Quit", "Quit Game/Popup/Panel/Face", "Stay"},
                          Case{"Settings", "Setting Popup/Panel/Face", "DONE"}}) {
        SCOPED_TRACE(c.opener);
        ASSERT_TRUE(Press(c.opener));
        Step(0.5f);
        engine::GameObject* face = Find(c.face);
        ASSERT_TRUE(face);
        const engine::Image over = Frame();
        // The same popup with the home screen's buttons gone from behind it.
        Home()->groupControlButton->SetActive(false);
        Step(0.1f);
        const engine::Image alone = Frame();
        Home()->groupControlButton->SetActive(true);
        const std::array<int, 4> box = PixelBox(*face, 40);
        ASSERT_LT(box[0], box[2]);
        EXPECT_EQ(Differing(over, alone, box), 0) << "the home buttons show through the panel";
        ASSERT_TRUE(Press(c.closer));
        Step(0.5f);
    }
}

} // namespace
