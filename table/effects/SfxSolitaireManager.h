#pragma once
// The effect manager's calls as the table makes them. Landing effects show nothing yet and the
// win cascade ends at once, running its done action, so a won game still reaches its result.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SfxSolitaireManager : public engine::Cloneable<SfxSolitaireManager> {
public:
    enum class SFX {
        Card_Move = 0,
        Correct_Spade = 1,
        Correct_Club = 2,
        Correct_Diamond = 3,
        Correct_Heart = 4,
        Collide_Star = 5,
        Collide_Spade = 6,
        Collide_Club = 7,
        Collide_Diamond = 8,
        Collide_Heart = 9,
    };
    enum class EffectSolitaireWin { Random = -1, JumpRotate = 1, Scale = 4, Diamond = 6 };

    static void ShowEffect(SFX sfx, engine::Vector3 position, float scaleFactor);
    static void ShowEffectCard(int type, float DelayCallDone, std::function<void()> callbackDone);
    static void StopEffectCard();
};
