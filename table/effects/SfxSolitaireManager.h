#pragma once
// The app-wide effect manager: pooled particle effects for card landings, and the win cascade
// of 52 card sprites that fly from the foundations when a game is won.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "table/host/BoardHost.h"
#include "table/model/SolitaireCardInfo.h"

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

    static constexpr const char* kPoolName = "SFX";

    // Scene data.
    engine::Ref<engine::GameObject> preFxStar;
    engine::Ref<engine::Transform> sfx_root;
    // The screen whose settings and profile the cascade reads, handed in by the scene builder.
    std::shared_ptr<BoardHost> Host;
    engine::Ref<engine::GameObject> pre_sfx_card_move;
    engine::Ref<engine::GameObject> pre_sfx_correct_spade;
    engine::Ref<engine::GameObject> pre_sfx_correct_club;
    engine::Ref<engine::GameObject> pre_sfx_correct_diamond;
    engine::Ref<engine::GameObject> pre_sfx_correct_heart;
    engine::Ref<engine::GameObject> pre_sfx_collide_star;
    engine::Ref<engine::GameObject> pre_sfx_collide_spade;
    engine::Ref<engine::GameObject> pre_sfx_collide_club;
    engine::Ref<engine::GameObject> pre_sfx_collide_diamond;
    engine::Ref<engine::GameObject> pre_sfx_collide_heart;
    bool isTestMode = false;
    EffectSolitaireWin testEffect = EffectSolitaireWin::Random;
    std::vector<engine::Color> color_custom;
    engine::Ref<engine::GameObject> preCard;  // one cascade card: an object with a sprite renderer
    // Reference pixels per unit of the cascade's world points: the four-point cascade's points
    // are given in units of a 100-pixel world.
    float worldUnit = 100.0f;

    // The cascade cards, one list per suit (Heart, Clover, Tile, Pike), A (index 0) to K (12).
    // Handles only: a card destroyed with its host reads as empty, never as a dangling pointer.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> listCards;
    float delayCallDone = 0.0f;
    std::function<void()> callbackDone;
    int colorCount = 0;

    // Suit of each foundation, handed in by the board at every win (they start as its CardTypes
    // do); the cascade builds each suit's cards on the foundation that holds it.
    static inline std::array<SolitaireCardInfo::Type, 4> FoundationSuits = {
        SolitaireCardInfo::Type::Clover, SolitaireCardInfo::Type::Heart, SolitaireCardInfo::Type::Pike,
        SolitaireCardInfo::Type::Tile};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The manager in use (set when it starts), or null.
    static SfxSolitaireManager* Instance();

    // One particle effect at a world position, scaled on all three axes. A kind outside the ten
    // shows nothing.
    static void ShowEffect(SFX sfx, engine::Vector3 position, float scaleFactor);
    // Builds the cascade cards and plays the cascade of `type`; when it ends, waits DelayCallDone
    // and runs callbackDone.
    static void ShowEffectCard(int type, float DelayCallDone, std::function<void()> callbackDone);
    // Cuts the cascade short: its routines and every running tween stop, every cascade card goes,
    // and the done action does not run.
    static void StopEffectCard();
    // Builds the 52 cascade cards on the foundation objects tagged "Foundation".
    static void InitCards();
    // Stops and replays the four-point cascade (a developer hook).
    static void TestEffect();
    // A star (preFxStar) under `parent` sparkles at `from`, flies to `to` and bursts there; then
    // runs callbackDone and goes, at once or a second later. `type` is not read.
    static void ShowEffectStarMove(int type, float scaleFactor, engine::Transform* parent, engine::Transform* from,
                                   engine::Transform* to, bool isDestroyImmediate, std::function<void()> callbackDone);
    // Seeds the random draws of the cascades and star flights, so a run can be replayed.
    static void SeedRandom(uint32_t seed);

    // The cascades, as timed routines on the manager over the cards InitCards built. ShowEffectCard
    // plays 2 (jump), 6 (fly-out) and 7 (four points); the others are there to be picked.
    engine::Routine Effect_1();  // rise off the top, drop back in upside down
    engine::Routine Effect_2();  // jump and turn, burst on landing
    engine::Routine Effect_3();  // bounce two or three times
    engine::Routine Effect_4();  // rise off the top, slide in from the left
    engine::Routine Effect_5();  // rise off the top, slide in from the right
    engine::Routine Effect_6();  // fly out downwards, burst on arrival
    engine::Routine Effect_7();  // four points, three quarter turns, a finale

    // The template of an effect kind, or null.
    engine::GameObject* TemplateOf(SFX sfx) const;
    // Cascade cards still alive (the cascade's own and those of its finale).
    int LiveCardCount() const;

private:
    void BuildCards();
    void DestroyCards();
    void RunDone();
    std::shared_ptr<const engine::Sprite> CardSprite(int suit, int value) const;
    bool IsRightHand() const;
    engine::Vector3 Point(int p) const;

    engine::Routine SendSuit(int suit, int point, float duration);
    engine::Routine Effect_7_Repeat(int suit, int point, float duration);

    // Where a card that rose off the top comes back in, and where it travels to.
    struct Return {
        float angle = 0.0f;  // about z
        bool mirrored = false;
        float fromX = 0.0f;
        float toX = 0.0f;
        float toY = 0.0f;
    };
    // The frame of cascades 1 to 6: every card in turn, Kings first, then the done action.
    engine::Routine EffectOneByOne(int kind);
    void StartMotion(int kind, engine::GameObject& card, float x);
    engine::Routine Effect_1_WaitToMoveDown(engine::Ref<engine::GameObject> card, float x);
    engine::Routine Effect_4_Wait(engine::Ref<engine::GameObject> card);
    engine::Routine Effect_5_Wait(engine::Ref<engine::GameObject> card);
    // A slide across the board: in at a uniform 13.54..667 plus `offset`, by 1536..2048 towards
    // `sign`, down to a uniform height.
    static Return Slide(float angle, float offset, float sign);
    engine::Routine ReturnAfterRise(engine::Ref<engine::GameObject> card, std::function<Return()> pick);
    static void Burst(engine::GameObject& card);
    void Finale();

    // Cards of the finale, kept after the list is emptied so a skip can still clear them.
    std::vector<engine::Ref<engine::GameObject>> finaleCards_;
};
