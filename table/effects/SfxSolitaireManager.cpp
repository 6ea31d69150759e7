/*
 * Spawns pooled one-shot effects, launches star flights and runs the card cascades played on a
 * win. The shared entry points look up the running App's manager and act on it. A cascade first
 * builds its own set of cards on the foundations, then a coroutine hands them one after another to
 * tweens, waits delayCallDone and runs the callback. Cards can be destroyed during those waits, so
 * each step tests its card first. What is left standing at the end moves from listCards to
 * finaleCards_, where the next build or stop still finds it.
 */
#include "table/effects/SfxSolitaireManager.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "table/effects/EffectsRandom.h"
#include "table/effects/FxStar.h"
#include "table/host/AllCardAndBg.h"
#include "toolkit/base/Locator.h"

namespace {

namespace tw = engine::tween;

// Suits run 0 to 3 and values 0 to 12, with 0 the ace and 10, 11, 12 the jack, queen and king.
constexpr int kSuits = 4;
constexpr int kValues = 13;
constexpr float kStartWait = 1.0f;
constexpr float kCardGap = 0.003f;        // between cards of one pile on its way
constexpr float kOneByOneGap = 0.05f;     // between cards of the jump and fly-out cascades
constexpr float kFirstSend = 0.6f;
constexpr float kSendGap = 0.3f;
constexpr float kTurn = 3.0f / 7.0f;      // one quarter turn, a card
constexpr float kTurnGap = 0.6f;
constexpr float kBurstTime = 0.5f;
// Delay plus fade time must not exceed kBurstTime: 0.25 + 0.25 = 0.5 s, so a bursting card turns
// fully transparent just as its timed destroy falls due.
constexpr float kFadeDelay = 0.25f;
constexpr float kFadeTime = 0.25f;
constexpr float kFlightTime = 0.416665f;  // jumps, drops and slides of one card
constexpr float kFlyOutTime = 0.2f;
constexpr float kJumpHeight = 1000.0f;
constexpr float kRiseY = 1373.52f;        // just off the top of the board
constexpr float kRiseTime = 0.2f;
// Must stay above kRiseTime: ReturnAfterRise resets x and starts a second move, which would clash
// with a rise still running.
constexpr float kReturnWait = 0.3f;       // from the start of a rise to the card's return

// The running App's manager, the last one started: its slot among the App's services.
engine::Ref<SfxSolitaireManager>* Current() {
    // Two levels can be empty: no App gives a null pointer, while an App without a started manager
    // gives a slot holding nothing. Callers test both.
    engine::App* app = engine::App::Current();
    return app ? &app->Service<engine::Ref<SfxSolitaireManager>>() : nullptr;
}

using effects_random::Uniform;
using effects_random::UniformInt;

// Out-of-range values are clamped, so -1 reads "A" and 13 reads "K".
const char* ValueName(int v) {
    static const char* names[kValues] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[std::clamp(v, 0, kValues - 1)];
}

engine::SpriteRenderer* Renderer(engine::GameObject& go) { return go.GetComponent<engine::SpriteRenderer>(); }

// Fades a card's sprite to transparent; ends by itself when the card goes.
void FadeOut(engine::GameObject& card, float delay) {
    engine::SpriteRenderer* sr = Renderer(card);
    if (!sr) return;
    // The tween outlives this call, so its closures hold a Ref; once the renderer is gone the
    // getter reports 0, the fade's end value.
    engine::Ref<engine::SpriteRenderer> ref(sr);
    tw::Fade(
        sr, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        0.0f, kFadeTime)
        .SetDelay(delay);
}

}  // namespace

// Null without an App, before a manager's Start has filled the slot, and after OnDestroy has
// cleared it; callers must handle null.
SfxSolitaireManager* SfxSolitaireManager::Instance() {
    engine::Ref<SfxSolitaireManager>* current = Current();
    return current ? current->Get() : nullptr;
}

void SfxSolitaireManager::Awake() { CoreGame::Locator<SfxSolitaireManager>::Set(this); }

void SfxSolitaireManager::Start() {
    if (engine::Ref<SfxSolitaireManager>* current = Current()) *current = this;
    colorCount = static_cast<int>(color_custom.size());
    engine::DontDestroyOnLoad(&gameObject());
}

void SfxSolitaireManager::OnDestroy() {
    engine::Ref<SfxSolitaireManager>* current = Current();
    // A manager started later may have taken the slot already; clearing it unconditionally would
    // drop that one.
    if (current && current->Get() == this) *current = nullptr;
}

// Returns null for an unset template or a value outside the enum, and ShowEffect then shows
// nothing.
engine::GameObject* SfxSolitaireManager::TemplateOf(SFX sfx) const {
    switch (sfx) {
        case SFX::Card_Move: return pre_sfx_card_move.Get();
        case SFX::Correct_Spade: return pre_sfx_correct_spade.Get();
        case SFX::Correct_Club: return pre_sfx_correct_club.Get();
        case SFX::Correct_Diamond: return pre_sfx_correct_diamond.Get();
        case SFX::Correct_Heart: return pre_sfx_correct_heart.Get();
        case SFX::Collide_Star: return pre_sfx_collide_star.Get();
        case SFX::Collide_Spade: return pre_sfx_collide_spade.Get();
        case SFX::Collide_Club: return pre_sfx_collide_club.Get();
        case SFX::Collide_Diamond: return pre_sfx_collide_diamond.Get();
        case SFX::Collide_Heart: return pre_sfx_collide_heart.Get();
    }
    return nullptr;
}

void SfxSolitaireManager::ShowEffect(SFX sfx, engine::Vector3 position, float scaleFactor) {
    engine::Log::Info("showFX");
    SfxSolitaireManager* m = Instance();
    if (!m) return;
    engine::GameObject* prefab = m->TemplateOf(sfx);
    if (!prefab) return;
    engine::GameObject* fx =
        engine::Pools::Get(kPoolName).Spawn(*prefab, position, engine::Vector3{}, m->sfx_root.Get());
    // Set on every spawn, because an object reused from the pool may still carry the scale of its
    // previous show.
    if (fx) fx->transform().localScale = {scaleFactor, scaleFactor, scaleFactor};
}

// ---- cascade cards ----

std::shared_ptr<const engine::Sprite> SfxSolitaireManager::CardSprite(int suit, int value) const {
    const AllCardAndBg* cat = AllCardAndBg::Instance();
    if (!cat) return nullptr;
    const int face = BoardHost::Of(Host).InUseCardFace();
    // Court cards are indexed from zero in their own set: the queen, value 11, is picture 1.
    // Values 0 to 9 go to the number cards unchanged.
    return value >= 10 ? cat->CardPictureInPack(face, suit, value - 10) : cat->CardNumberInPack(face, suit, value);
}

bool SfxSolitaireManager::IsRightHand() const { return BoardHost::Of(Host).SettingsIsRightHand(); }

void SfxSolitaireManager::InitCards() {
    if (SfxSolitaireManager* m = Instance()) m->BuildCards();
}

void SfxSolitaireManager::BuildCards() {
    // Cards still standing from an earlier cascade would stay on screen for good once forgotten.
    DestroyCards();
    // One list per suit exists even when nothing can be built. A cascade then runs through its
    // waits with no cards and still reaches its callback.
    listCards.assign(kSuits, {});
    if (!preCard) return;

    std::vector<engine::GameObject*> hosts = engine::GameObject::FindGameObjectsWithTag("Foundation");
    // Puts the foundations in sibling order so that hosts[i] is the one FoundationSuits[i]
    // describes.
    std::stable_sort(hosts.begin(), hosts.end(), [](engine::GameObject* a, engine::GameObject* b) {
        return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
    });

    for (int t = 0; t < kSuits; ++t) {
        int hostIndex = -1;
        for (int i = 0; i < kSuits; ++i) {
            // Searches for the foundation holding suit t; the first match wins. With
            // FoundationSuits 2, 0, 3, 1, suit 0 goes to foundation 1 and suit 1 to foundation 3.
            if (static_cast<int>(FoundationSuits[static_cast<size_t>(i)]) == t) {
                hostIndex = i;
                break;
            }
        }
        // A suit no foundation claims (never after a real win) takes the foundation of its number.
        if (hostIndex < 0) hostIndex = t;
        // With too few foundations the suit's list stays empty, and the cascades skip it by
        // checking the list's size.
        if (hostIndex >= static_cast<int>(hosts.size())) continue;
        engine::Transform& host = hosts[static_cast<size_t>(hostIndex)]->transform();
        engine::Vector3 scale = engine::Vector3::One();
        engine::Vector3 position;
        // Copies scale and position from the foundation's first child, so the cascade cards cover
        // the pile lying there.
        if (host.childCount() > 0) {
            scale = host.GetChild(0)->localScale;
            position = host.GetChild(0)->localPosition;
        }
        for (int v = 0; v < kValues; ++v) {
            engine::GameObject* card = engine::Instantiate(*preCard, &host);
            card->name = std::to_string(t) + " - " + ValueName(v);
            card->SetActive(true);
            if (engine::SpriteRenderer* sr = Renderer(*card)) {
                sr->sprite = CardSprite(t, v);
                // The king sorts on top. Cascades take values from 12 down, so the card that
                // leaves is the uppermost one left of its suit.
                sr->sortingOrder = v;
            }
            card->transform().localScale = scale;
            card->transform().localPosition = position;
            listCards[static_cast<size_t>(t)].emplace_back(card);
        }
    }
}

void SfxSolitaireManager::DestroyCards() {
    // The entries of listCards stay in place; a Ref to a destroyed card tests false, and
    // BuildCards replaces the lists.
    for (auto& suit : listCards)
        for (auto& card : suit)
            if (card) engine::Destroy(card.Get());
    for (auto& card : finaleCards_)
        if (card) engine::Destroy(card.Get());
    finaleCards_.clear();
}

int SfxSolitaireManager::LiveCardCount() const {
    int n = 0;
    for (const auto& suit : listCards)
        for (const auto& card : suit) n += card ? 1 : 0;
    for (const auto& card : finaleCards_) n += card ? 1 : 0;
    return n;
}

// ---- starting and stopping ----

void SfxSolitaireManager::ShowEffectCard(int type, float DelayCallDone, std::function<void()> callbackDone) {
    SfxSolitaireManager* m = Instance();
    if (!m) {
        // Without the manager there is no cascade; the game still has to end.
        if (callbackDone) callbackDone();
        return;
    }
    // A second win while a cascade runs replaces it rather than letting two share the cards.
    m->StopAllCoroutines();
    // Stored before the coroutine starts, since it reads both at its end. The callback of a
    // cascade replaced here is overwritten without being run.
    m->delayCallDone = DelayCallDone;
    m->callbackDone = std::move(callbackDone);
    m->BuildCards();
    if (m->isTestMode) type = static_cast<int>(m->testEffect);
    // Resolved after the test override, so a test setting of Random is drawn too. Both ends are
    // included: 0, 1 and 2 play Effect_2, Effect_6 and Effect_7, and any other number also plays
    // Effect_7.
    if (type == static_cast<int>(EffectSolitaireWin::Random)) type = UniformInt(0, 2);
    if (type == 0)
        m->StartCoroutine(m->Effect_2());
    else if (type == 1)
        m->StartCoroutine(m->Effect_6());
    else
        m->StartCoroutine(m->Effect_7());
}

void SfxSolitaireManager::StopEffectCard() {
    SfxSolitaireManager* m = Instance();
    if (!m) return;
    // Coroutines stop first, so none can start a new tween or touch the cards while they are
    // cleared. The cascade's callback is not run. KillAll is given no target, so it is not limited
    // to card tweens.
    m->StopAllCoroutines();
    tw::KillAll();
    m->DestroyCards();
}

void SfxSolitaireManager::TestEffect() {
    StopEffectCard();
    ShowEffectCard(static_cast<int>(EffectSolitaireWin::Diamond), 1.0f, nullptr);
}

void SfxSolitaireManager::SeedRandom(uint32_t seed) { effects_random::Seed(seed); }

void SfxSolitaireManager::ShowEffectStarMove(int /*type*/, float scaleFactor, engine::Transform* parent,
                                             engine::Transform* from, engine::Transform* to, bool isDestroyImmediate,
                                             std::function<void()> callbackDone) {
    engine::Log::Info("showStars");
    SfxSolitaireManager* m = Instance();
    FxStar* fx = nullptr;
    if (m && m->preFxStar) {
        engine::GameObject* go = engine::Instantiate(*m->preFxStar, parent);
        // Move starts from the star's own position when `from` is null, which is then the parent's
        // origin. It also multiplies the scale, so starting at one makes the result exactly
        // scaleFactor.
        go->transform().localPosition = {};
        go->transform().localScale = engine::Vector3::One();
        go->SetActive(true);
        fx = go->GetComponent<FxStar>();
        if (!fx) engine::Destroy(go);
    }
    // No star to fly: whoever waits on it still gets its answer.
    if (!fx) {
        if (callbackDone) callbackDone();
        return;
    }
    fx->Move(scaleFactor, from, to, isDestroyImmediate, std::move(callbackDone));
}

void SfxSolitaireManager::RunDone() {
    // Called through a copy, so a callback that assigns the member anew does not destroy the
    // function while it runs.
    std::function<void()> done = callbackDone;
    if (done) done();
    // Cards still bursting are remembered, so a later skip or the next win can clear them.
    for (auto& suit : listCards) {
        for (auto& card : suit)
            if (card) finaleCards_.push_back(card);
        suit.clear();
    }
}

// ---- the four-point cascade ----

engine::Vector3 SfxSolitaireManager::Point(int p) const {
    static constexpr engine::Vector2 kPoints[4] = {{0.0f, 1.25f}, {1.25f, 0.0f}, {0.0f, -1.25f}, {-1.25f, 0.0f}};
    // Wraps any whole number onto the four points: 6 gives 2 (down), and -1 gives 3 (left), where
    // a plain % would give a negative index.
    const engine::Vector2 v = kPoints[((p % 4) + 4) % 4] * worldUnit;
    return {v.x, v.y, 0.0f};
}

engine::Routine SfxSolitaireManager::SendSuit(int suit, int point, float duration) {
    // Returns once the last card has set off, not when it arrives; `duration` is the travel time
    // of each single card.
    for (int v = kValues - 1; v >= 0; --v) {
        // The list may have been rebuilt or a card destroyed with its host while we waited.
        if (suit < static_cast<int>(listCards.size()) && v < static_cast<int>(listCards[static_cast<size_t>(suit)].size())) {
            if (auto& card = listCards[static_cast<size_t>(suit)][static_cast<size_t>(v)])
                tw::Move(card->transform(), Point(point), duration);
        }
        co_await engine::Seconds{kCardGap};
    }
}

engine::Routine SfxSolitaireManager::Effect_7_Repeat(int suit, int point, float duration) {
    co_await SendSuit(suit, point, duration);
}

engine::Routine SfxSolitaireManager::Effect_7() {
    co_await engine::Seconds{kStartWait};
    for (int t = 0; t < kSuits; ++t) {
        co_await SendSuit(t, t, kFirstSend);  // suit 0 up, 1 right, 2 down, 3 left
        // The next suit leaves about 0.3 s after this one's last card, which still has half of its
        // 0.6 s journey ahead.
        co_await engine::Seconds{kSendGap};
    }
    co_await engine::Seconds{1.0f / 3.0f};
    for (int turn = 1; turn <= 3; ++turn) {
        // Started side by side so all four piles turn together, unlike the awaited sends above.
        // Each turn moves a pile one point clockwise: suit 3, standing left, gets 4, 5 and 6,
        // which wrap to up, right and down. The gap of 0.6 s exceeds a card's flight of about 0.43
        // s, leaving room for the staggered starts.
        for (int t = 0; t < kSuits; ++t) StartCoroutine(Effect_7_Repeat(t, t + turn, kTurn));
        co_await engine::Seconds{kTurnGap};
    }
    Finale();
    co_await engine::Seconds{delayCallDone};
    RunDone();
}

void SfxSolitaireManager::Finale() {
    for (auto& suit : listCards) {
        for (size_t v = 0; v < suit.size(); ++v) {
            engine::GameObject* card = suit[v].Get();
            if (!card) continue;
            // Aces to jacks (0 to 10) vanish at once; the queen and king of each suit remain, at
            // most eight cards to burst.
            if (v < 11) {
                engine::Destroy(card);
                continue;
            }
            const engine::Vector3 s = card->transform().localScale * Uniform(1.5f, 2.5f);
            tw::Scale(card->transform(), s, kBurstTime);
            FadeOut(*card, kFadeDelay);
            // Timed destroy rather than a tween callback: a tween killed elsewhere would leave the
            // card standing.
            engine::Destroy(card, kBurstTime);
        }
    }
}

// ---- the one-by-one cascades ----

engine::Routine SfxSolitaireManager::Effect_1() { return EffectOneByOne(1); }
engine::Routine SfxSolitaireManager::Effect_2() { return EffectOneByOne(2); }
engine::Routine SfxSolitaireManager::Effect_3() { return EffectOneByOne(3); }
engine::Routine SfxSolitaireManager::Effect_4() { return EffectOneByOne(4); }
engine::Routine SfxSolitaireManager::Effect_5() { return EffectOneByOne(5); }
engine::Routine SfxSolitaireManager::Effect_6() { return EffectOneByOne(6); }

// Grows and fades the card but does not destroy it; StartMotion has already set a destroy time
// that includes kBurstTime.
void SfxSolitaireManager::Burst(engine::GameObject& card) {
    if (engine::SpriteRenderer* sr = Renderer(card)) sr->sortingOrder += 1;
    tw::Scale(card.transform(), card.transform().localScale * Uniform(1.5f, 2.5f), kBurstTime);
    FadeOut(card, kFadeDelay);
}

engine::Routine SfxSolitaireManager::EffectOneByOne(int kind) {
    co_await engine::Seconds{kStartWait};
    // Moves the landing range for left-handed play from 13.54..667 to -631.96..21.5. Read once, so
    // the whole cascade keeps to one side.
    const float leftShift = IsRightHand() ? 0.0f : 645.5f;
    for (int v = kValues - 1; v >= 0; --v) {
        // Goes through the suits within each value: four kings, then four queens, down to the
        // aces. A missing card still takes its gap, so dealing lasts about 52 x 0.05 = 2.6 s
        // whatever is left.
        for (int t = 0; t < kSuits; ++t) {
            engine::GameObject* card = nullptr;
            if (t < static_cast<int>(listCards.size()) && v < static_cast<int>(listCards[static_cast<size_t>(t)].size()))
                card = listCards[static_cast<size_t>(t)][static_cast<size_t>(v)].Get();
            if (card) StartMotion(kind, *card, Uniform(13.54f, 667.0f) - leftShift);
            co_await engine::Seconds{kOneByOneGap};
        }
    }
    co_await engine::Seconds{delayCallDone};
    RunDone();
}

// Every card goes by a timed destroy at the end of its motion rather than from a tween callback:
// a tween killed elsewhere would leave the card standing.
void SfxSolitaireManager::StartMotion(int kind, engine::GameObject& card, float x) {
    // Callbacks that run after this call use the Ref; `raise` captures the plain reference and may
    // be called only before returning.
    engine::Ref<engine::GameObject> ref(&card);
    engine::Transform& tr = card.transform();
    // Cards of the same value on other foundations share this card's order; one step more draws
    // the moving card over them.
    const auto raise = [&card] {
        if (engine::SpriteRenderer* sr = Renderer(card)) sr->sortingOrder += 1;
    };
    const auto burstOnArrival = [ref] {
        if (ref) Burst(*ref);
    };
    switch (kind) {
        case 1:
            raise();
            tw::LocalMoveY(tr, kRiseY, kRiseTime);
            StartCoroutine(Effect_1_WaitToMoveDown(ref, x));
            break;
        case 2: {
            raise();
            // Flight plus burst, about 0.92 s, so the burst begun on arrival can play out. Kind 3
            // has no burst and is destroyed on landing.
            engine::Destroy(&card, kFlightTime + kBurstTime);
            const engine::Vector3 to{x, Uniform(-2019.0f, -861.0f), tr.localPosition.z};
            tw::LocalJump(tr, to, kJumpHeight, 1, kFlightTime).OnComplete(burstOnArrival);
            tw::LocalRotate(tr, {0.0f, 0.0f, -Uniform(140.0f, 680.0f)}, kFlightTime);
            break;
        }
        case 3: {
            raise();
            engine::Destroy(&card, kFlightTime);
            const engine::Vector3 to{x, Uniform(-1419.0f, -861.0f), tr.localPosition.z};
            tw::LocalJump(tr, to, kJumpHeight, UniformInt(2, 3), kFlightTime);
            break;
        }
        case 4:
        case 5:
            tw::LocalMoveY(tr, kRiseY, kRiseTime);
            // x is not passed on: Slide draws its own start and end.
            StartCoroutine(kind == 4 ? Effect_4_Wait(ref) : Effect_5_Wait(ref));
            break;
        default: {
            engine::Destroy(&card, kFlyOutTime + kBurstTime);
            const engine::Vector3 to{x, Uniform(-2019.0f, -543.42f), tr.localPosition.z};
            tw::LocalMove(tr, to, kFlyOutTime).OnComplete(burstOnArrival);
            break;
        }
    }
}

engine::Routine SfxSolitaireManager::Effect_1_WaitToMoveDown(engine::Ref<engine::GameObject> card, float x) {
    // Equal start and end x make the card drop straight down, upside down through the mirrored
    // scale.
    return ReturnAfterRise(std::move(card), [x] { return Return{0.0f, true, x, x, Uniform(-1519.0f, -861.0f)}; });
}

SfxSolitaireManager::Return SfxSolitaireManager::Slide(float angle, float offset, float sign) {
    // The offset puts the start to one side and the sign sends the card back across. With draws of
    // 100 and 1600, Effect_4_Wait slides from -1436 to 164 and Effect_5_Wait from 1124 to -476.
    const float fromX = Uniform(13.54f, 667.0f) + offset;
    const float toX = fromX + sign * Uniform(1536.0f, 2048.0f);
    return Return{angle, false, fromX, toX, Uniform(-1419.0f, -550.4f)};
}

engine::Routine SfxSolitaireManager::Effect_4_Wait(engine::Ref<engine::GameObject> card) {
    return ReturnAfterRise(std::move(card), [] { return Slide(45.0f, -1536.0f, 1.0f); });
}

engine::Routine SfxSolitaireManager::Effect_5_Wait(engine::Ref<engine::GameObject> card) {
    return ReturnAfterRise(std::move(card), [] { return Slide(-45.0f, 1024.0f, -1.0f); });
}

engine::Routine SfxSolitaireManager::ReturnAfterRise(engine::Ref<engine::GameObject> card,
                                                     std::function<Return()> pick) {
    // Both parameters are taken by value because they must survive this wait, after the caller has
    // returned. `pick` draws its random numbers only if the card is still there.
    co_await engine::Seconds{kReturnWait};
    if (!card) co_return;
    if (engine::SpriteRenderer* sr = Renderer(*card)) sr->sortingOrder += 1;
    engine::Transform& tr = card->transform();
    tr.localScale = tr.localScale * Uniform(0.9f, 1.7f);
    const Return r = pick();
    if (r.mirrored) tr.localScale.y = -tr.localScale.y;
    tr.localEulerAngles = {0.0f, 0.0f, r.angle};
    // Only x changes: y stays where the rise ended, so the card re-enters from above the board.
    tr.localPosition.x = r.fromX;
    // The timer starts at the return, not at the rise, so the card lives about 0.3 + 0.42 = 0.72 s
    // from the start of its motion.
    engine::Destroy(card.Get(), kFlightTime);
    tw::LocalMove(tr, {r.toX, r.toY, tr.localPosition.z}, kFlightTime);
}
