/*
 * Runs the result panel as a timed sequence. Animate works out the gold and experience subtotals
 * first, then queues delayed steps that show rows and start counts. CountTo drives both counters,
 * each with its own CountUp state, so gold and experience can run side by side.
 * FastViewButtonClicked drops the queued steps and runs the shortcut Animate stored, so it depends
 * on Animate having been called. The star layout reads the count GameplayTopController keeps in a
 * static.
 */
#include "screens/unplaced/GameplayFinishController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/common/ScreenSound.h"
#include "screens/unplaced/GameplayTopController.h"
#include "toolkit/FuncMath.h"
#include "toolkit/base/FuncGORoutines.h"

namespace {

constexpr float kPopDuration = 0.16f;
constexpr float kFirstCountDelay = 0.5f;
constexpr float kFirstCountDuration = 0.33f;
constexpr float kRevealStart = 1.0f;
constexpr float kRowCountDelay = 0.03f;  // a row shows, then its number starts
constexpr float kRowCountDuration = 0.6f;
constexpr float kButtonsAt = 4.75f;      // into the reveal

// Halves go to the even neighbour, as the count-up's numbers always have. The float of a count
// near the end of the range rounds past it: held there.
int32_t RoundHalfEven(float v) {
    const double d = v;
    double r = std::round(d);
    // std::round sends halves away from zero, so an exact half is redone on half the value: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::round(d / 2.0);
    // NaN would pass through the clamp, and converting it to an integer is undefined. The clamp
    // covers the rest: the float nearest 2147483647 is 2147483648, one past the range.
    if (std::isnan(r)) return 0;
    return static_cast<int32_t>(
        std::clamp<double>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Show(const engine::Ref<engine::ui::Animator>& animator, bool show) {
    if (animator) animator->gameObject().SetActive(show);
}

}  // namespace

void GameplayFinishController::UpdateStarUI(const Info& info) {
    const int stars = info.Won ? GameplayTopController::numberOfStar : 0;
    // Moves x only, so the height set in the scene stays. A hidden star keeps its old position.
    auto place = [](const engine::Ref<engine::ui::RectTransform>& star, bool shown, float x) {
        if (!star) return;
        star->gameObject().SetActive(shown);
        if (shown) star->SetAnchoredPosition({x, star->anchoredPosition().y});
    };
    if (stars == 3) {
        place(Star_1, true, -kStarX3);
        // The argument is evaluated before place can test for null, so Star_2 needs its own check
        // here.
        place(Star_2, true, Star_2 ? Star_2->anchoredPosition().x : 0.0f);
        place(Star_3, true, kStarX3);
    } else if (stars == 2) {
        place(Star_1, true, -kStarX2);
        place(Star_2, false, 0.0f);
        place(Star_3, true, kStarX2);
    } else {
        place(Star_1, false, 0.0f);
        place(Star_2, true, Star_2 ? Star_2->anchoredPosition().x : 0.0f);
        place(Star_3, false, 0.0f);
    }
}

// Alpha and scale are set to their starting values before the tweens begin, so a call made halfway
// through a pop restarts from the full extreme. Only the scale takes the back ease, and its
// completion is what runs `done`.
void GameplayFinishController::ShowEffect(bool show, std::function<void()> done) {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::ui::CanvasGroup>();
    const float from = show ? 0.0f : 1.0f, to = show ? 1.0f : 0.0f;
    const engine::tween::Ease ease = show ? engine::tween::Ease::OutBack : engine::tween::Ease::InBack;
    group->alpha = from;
    transform().localScale = {from, from, from};
    // The tween callbacks hold a Ref, so they can tell when the group has been destroyed.
    engine::Ref<engine::ui::CanvasGroup> g(group);
    engine::tween::Fade(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        to, kPopDuration);
    engine::tween::Scale(transform(), to, kPopDuration).SetEase(ease).OnComplete(std::move(done));
}

// The counts start from whatever CurrentGold and CurrentExp already hold; neither is reset here.
void GameplayFinishController::Animate(const Info& info, int GameRewardExp, int TimeBonusGold, int StreakBonusGold,
                                       int ThreeCardDrawBonusGold, int CardDeckBonusGold, int CardDeckBonusExp,
                                       int ComboExpBonus, int CardDeckCollectionBonusGold) {
    for (int row = 0; row < RowCount; ++row) ShowRow(static_cast<Row>(row), false);
    ShowButtons(false);
    IsAnimationDone = false;

    // Each row adds its bonus to what the rows before it reached, held at the end of the range.
    using FuncMath::SaturatingAdd;
    // Gold and experience are separate chains. A score of 1000 with time bonus 50 and streak bonus
    // 30 gives targets 1050 and 1080, while the experience rows leave gold untouched.
    const int gold1 = SaturatingAdd(info.Score, TimeBonusGold);
    const int gold2 = SaturatingAdd(gold1, StreakBonusGold);
    const int gold3 = SaturatingAdd(gold2, ThreeCardDrawBonusGold);
    const int exp1 = SaturatingAdd(GameRewardExp, ComboExpBonus);
    const int exp2 = SaturatingAdd(exp1, CardDeckBonusExp);
    const int gold4 = SaturatingAdd(gold3, CardDeckBonusGold);
    const int gold5 = SaturatingAdd(gold4, CardDeckCollectionBonusGold);
    // Indexed by Row, so the order must follow the enum, which differs from the order of the
    // parameters.
    const int bonus[RowCount] = {TimeBonusGold, StreakBonusGold, ThreeCardDrawBonusGold, ComboExpBonus,
                                 CardDeckBonusExp, CardDeckBonusGold, CardDeckCollectionBonusGold};
    for (int row = 0; row < RowCount; ++row)
        if (BonusTexts[static_cast<size_t>(row)]) BonusTexts[static_cast<size_t>(row)]->text = "+" + std::to_string(bonus[row]);

    // Every step is timed from now, so the steps keep their places however the frames fall.
    auto at = [this](float seconds, std::function<void()> step) {
        StartCoroutine(FuncGO::delayCoroutine(std::move(step), seconds));
    };
    at(kFirstCountDelay, [this, score = info.Score, GameRewardExp] {
        AnimateGoldTo(score, kFirstCountDuration);
        AnimateExpTo(GameRewardExp, kFirstCountDuration);
    });
    struct Reveal {
        Row row;
        float at;
        bool gold;
        int target;
    };
    // Times count from kRevealStart. The time row shows at 1.5 s and counts from 1.53 s; the
    // streak row's count replaces it at 2.03 s, 0.1 s before it would end, and carries on from the
    // number reached. No gold is lost, because each target is a full subtotal and not an
    // increment.
    const Reveal reveals[] = {{TimeRow, 0.5f, true, gold1},      {StreakRow, 1.0f, true, gold2},
                              {ThreeCardDrawRow, 2.0f, true, gold3}, {ComboExpRow, 2.5f, false, exp1},
                              {ExpRow, 3.0f, false, exp2},       {CardDeckRow, 3.5f, true, gold4},
                              {CollectionRow, 4.0f, true, gold5}};
    for (const Reveal& r : reveals) {
        at(kRevealStart + r.at, [this, row = r.row] { ShowRow(row, true); });
        at(kRevealStart + r.at + kRowCountDelay, [this, r] {
            if (r.gold) AnimateGoldTo(r.target, kRowCountDuration);
            else AnimateExpTo(r.target, kRowCountDuration);
        });
    }
    // Falls at 5.75 s; the last count starts at 5.03 s and ends near 5.63 s, so the buttons appear
    // after the numbers settle.
    at(kRevealStart + kButtonsAt, [this] {
        ShowButtons(true);
        IsAnimationDone = true;
    });

    // Takes the final totals by value, since Animate's locals are gone by the time of a tap. The
    // numbers still count for 0.6 s after the buttons show.
    fastViewAction_ = [this, gold5, exp2] {
        for (int row = 0; row < RowCount; ++row) ShowRow(static_cast<Row>(row), true);
        ShowButtons(true);
        IsAnimationDone = true;
        AnimateGoldTo(gold5, kRowCountDuration);
        AnimateExpTo(exp2, kRowCountDuration);
    };
}

void GameplayFinishController::FastViewButtonClicked() {
    if (!FastView || IsAnimationDone || OKClicked) return;
    // Must come before the shortcut: a step left waiting would start a count towards a smaller
    // subtotal and pull the number back from the final one.
    StopAllCoroutines();
    if (fastViewAction_) fastViewAction_();
    FastView = false;
    PlayScreenSound(&Sounds::Btn_Clicked);
}

void GameplayFinishController::AnimateGoldTo(int target, float duration) {
    CountTo(gold_, CurrentGold, GoldText, GoldAnimator, target, duration);
}

void GameplayFinishController::AnimateExpTo(int target, float duration) {
    CountTo(exp_, CurrentExp, ExpText, ExpAnimator, target, duration);
}

// Starts from the number now held, so replacing a running count causes no jump. `count` and
// `number` are members of this object, captured by reference in the tween's callback.
void GameplayFinishController::CountTo(CountUp& count, int32_t& number, engine::Ref<engine::ui::Text> label,
                                       engine::Ref<engine::ui::Animator> animator, int target, float duration) {
    if (count.tween) engine::Destroy(count.tween.Get());
    // Raising the generation silences the old callback even if its tween ticks again after the
    // Destroy call.
    const uint32_t generation = ++count.generation;
    engine::Ref<GameplayFinishController> self(this);
    auto write = [self, &count, &number, label, generation](float v) {
        // `self` is tested first because the generation lives inside this object and can't be read
        // once it is gone.
        if (!self || count.generation != generation) return;
        number = RoundHalfEven(v);
        if (label) label->text = std::to_string(number);
    };
    count.tween = TweenActionS::addTweenAction(&gameObject(), write,
                                               {static_cast<float>(number), static_cast<float>(target)}, duration);
    // A target equal to or below the current number, such as a zero bonus after a finished count,
    // plays no lurch.
    if (target > number && animator) animator->SetTrigger("Lurch");
}

void GameplayFinishController::ClonePosition(const engine::ui::RectTransform& other) {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    transform().localScale = {1, 1, 1};
    if (!rt) return;
    engine::Vector3 corners[4];
    other.GetWorldCorners(corners);
    const engine::Transform* parent = transform().parent();
    auto local = [parent](engine::Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    // Corners 0 and 2 are used as opposite corners, taken into the parent's space because the size
    // is set there. Under an unrotated parent scaled by 2, a world width of 400 becomes 200. With
    // no parent, world units serve as they are.
    const engine::Vector3 lo = local(corners[0]), hi = local(corners[2]);
    rt->sizeDelta = {hi.x - lo.x, hi.y - lo.y};
    transform().SetPosition(other.transform().position());
}

void GameplayFinishController::X2ButtonClicked() { PlayScreenSound(&Sounds::Btn_Clicked); }

void GameplayFinishController::ShowRow(Row row, bool show) { Show(RowAnimators[static_cast<size_t>(row)], show); }

void GameplayFinishController::ShowButtons(bool show) {
    Show(X2ButtonAnimator, show);
    Show(OKButtonAnimator, show);
}
