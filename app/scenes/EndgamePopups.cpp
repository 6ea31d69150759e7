/*
 * Builds the popups that end a game: a classic result, a stage result and a rating prompt. Each
 * builder makes a holder carrying the controller, hangs a popup below it, then wires buttons, back
 * key and labels into that controller. The two result popups fill their numbers through an onShow
 * listener, so they are built with placeholders. Their back key hides the popup first and leaves
 * the result screen only when the hide has finished.
 */
#include "app/scenes/EndgamePopups.h"

#include <memory>
#include <string>

#include "app/art/CardArt.h"
#include "app/scenes/ScreenKit.h"
#include "app/scenes/BackKeys.h"
#include "app/scenes/Navigation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupRating.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "table/host/AllCardAndBg.h"

using namespace engine;
using namespace scenekit;
using namespace uikit;

namespace scenes {

namespace {

const Color kDim{1, 1, 1, 0.62f};   // captions over values
const Color kRowFill{1, 1, 1, 0.06f};

// The static keeps one star picture for all eight stars of the stage and rating popups; 192 pixels
// is just above the largest size used here, 190.
std::shared_ptr<const Sprite> StarSprite() {
    static std::shared_ptr<Sprite> star = Sprite::FromImage(art::Star(192), "Star");
    return star;
}

std::shared_ptr<const Sprite> StarRimSprite() {
    static std::shared_ptr<Sprite> rim = Sprite::FromImage(art::StarOutline(192), "Star Rim");
    return rim;
}

// The standard popup grown to `size`: the title and buttons keep their places at the panel's
// top and bottom.
Popup TallPopup(GameObject* parent, const std::string& name, const std::string& title,
                const std::string& primary, const std::string& secondary, Vector2 size) {
    // The body text is empty because its label is switched off below; the callers place their own
    // labels on the panel.
    Popup p = MakePopup(parent, name, title, "", primary, kPrimary, secondary);
    // The panel is reached as the title's parent, here and in each builder below, so the title
    // must stay its direct child.
    GameObject& panel = p.title->transform().parent()->gameObject();
    panel.GetComponent<ui::RectTransform>()->sizeDelta = size;
    // The shadow is sized apart from the panel, 28 wider on each side: a panel of 860 by 1160 gets
    // a shadow of 916 by 1216.
    if (auto* shadow = panel.transform().Find("Shadow"))
        shadow->gameObject().GetComponent<ui::RectTransform>()->sizeDelta = {size.x + 56, size.y + 56};
    p.body->gameObject().SetActive(false);
    return p;
}

// A caption over a value, centred at `x` below the panel's top.
ui::Text* Stat(GameObject* panel, const std::string& caption, float x, float y) {
    Label(panel, caption + " Caption", caption, 32, true, {0.5f, 1}, {x, y}, {340, 44}, kDim);
    // Only the value label is returned, for the controller to fill; it sits 64 below the caption,
    // so a caption at -300 has its value at -364.
    return Label(panel, caption + " Value", "0", 64, true, {0.5f, 1}, {x, y - 64}, {340, 80});
}

// The back key on a result popup goes back, never on into a new game (and its ad): the popup
// closes, then the won game's screen is left for where it came from.
void BackFromResult(PopupAnimation* animation, GameplaySceneController* screen) {
    Ref<PopupAnimation> popup(animation);
    Ref<GameplaySceneController> driver(screen);
    PopupBackKey(animation, [popup, driver] {
        // Both handles are tested at the moment of use, as the popup or the screen may be gone by
        // the time the key is pressed or the hide ends.
        if (!popup) return;
        popup->hide(false, [driver] {
            if (driver) driver->LeaveResult();
        });
    });
}

// The result popups show their numbers as they open.
void FillOnShow(PopupAnimation* animation, std::function<void()> fill) {
    // A listener rather than a call at build time: the popups are built before any game has been
    // won, and the numbers differ from win to win.
    animation->popupEvent.onShow.AddListener(std::move(fill));
}

void BuildClassic(GameObject* popups, GameplaySceneController* screen, ResultPopups& out) {
    auto* holder = Fill(popups, "You Win Classic");
    auto* result = holder->AddComponent<PopupYouWinClassic>();
    result->navigation = Navigation();
    Popup p = TallPopup(holder, "Popup", "YOU WIN!", "NEW GAME", "", {860, 1160});
    GameObject* panel = &p.title->transform().parent()->gameObject();
    p.title->color = kGold;
    // This popup has no second choice, so that button is hidden and the remaining one is widened
    // and centred at x 0.
    p.secondary->gameObject().SetActive(false);
    auto* primary = p.primary->GetComponent<ui::RectTransform>();
    primary->sizeDelta = {440, 120};
    primary->SetAnchoredPosition({0, 110});
    p.primary->onClick.AddListener(Bind(result, &PopupYouWinClassic::OnRetry));
    result->popup = p.animation;
    BackFromResult(p.animation, screen);
    result->color_congratulations = kGold;

    result->txt_congratulations =
        Label(panel, "Congratulations", "CONGRATULATIONS!", 44, true, {0.5f, 1}, {0, -195}, {780, 120});
    result->txt_moves = Stat(panel, "MOVES", -200, -300);
    result->txt_time = Stat(panel, "TIME", 200, -300);
    Label(panel, "Best Times", "BEST TIMES", 32, true, {0.5f, 1}, {0, -510}, {700, 44}, kDim);
    // Pointers to the controller's three fields let one loop build the rows and still store each
    // time label in its own field.
    Ref<ui::Text>* tops[3] = {&result->txt_top_1, &result->txt_top_2, &result->txt_top_3};
    for (int i = 0; i < 3; ++i) {
        // The rows' y runs -600, -716, -832; a step of 116 with rows 100 high leaves a gap of 16.
        float y = -600.0f - 116.0f * static_cast<float>(i);
        GameObject* row = &RoundedRect(panel, "Top " + std::to_string(i + 1), {0.5f, 1}, {0, y}, {700, 100}, kRowFill)
                               ->gameObject();
        Label(row, "Place", std::to_string(i + 1), 44, true, {0, 0.5f}, {70, 0}, {80, 80});
        *tops[i] = Label(row, "Time", "", 44, true, {1, 0.5f}, {-170, 0}, {300, 80});
    }
    FillOnShow(p.animation, Bind(result, &PopupYouWinClassic::SetData));
    out.classic = result;
}

void BuildStage(GameObject* popups, GameplaySceneController* screen, ResultPopups& out) {
    auto* holder = Fill(popups, "You Win Stage");
    auto* result = holder->AddComponent<PopupYouWinStage>();
    result->navigation = Navigation();
    Popup p = TallPopup(holder, "Popup", "STAGE CLEAR!", "NEXT", "RETRY", {860, 1000});
    GameObject* panel = &p.title->transform().parent()->gameObject();
    p.title->color = kGold;
    p.primary->onClick.AddListener(Bind(result, &PopupYouWinStage::OnNext));
    p.secondary->onClick.AddListener(Bind(result, &PopupYouWinStage::OnRetry));
    result->BtnRetry = &p.secondary->gameObject();
    result->popup = p.animation;
    BackFromResult(p.animation, screen);

    result->txt_stage = Label(panel, "Stage", "STAGE 1", 48, true, {0.5f, 1}, {0, -180}, {700, 70});
    // Unlit stars are tinted black, the panel's own colour: the rim laid over each star draws an
    // unearned one as an empty outline, and is a lit one's own rim.
    for (int i = 0; i < 3; ++i) {
        // i of 0, 1 and 2 gives x of -200, 0 and 200, and Stars is filled in that order, left to
        // right.
        float x = (static_cast<float>(i) - 1.0f) * 200.0f;
        float y = i == 1 ? -340.0f : -370.0f; // the middle star stands a little higher
        float size = i == 1 ? 190.0f : 160.0f;
        auto* star = Child(panel, "Star " + std::to_string(i + 1), {0.5f, 1}, {x, y}, {size, size})
                         ->AddComponent<ui::Image>();
        star->sprite = StarSprite();
        star->raycastTarget = false;
        result->Stars.emplace_back(star);
        auto* rim = Child(&star->gameObject(), "Rim", {0.5f, 0.5f}, {0, 0}, {size, size})->AddComponent<ui::Image>();
        rim->sprite = StarRimSprite();
        rim->raycastTarget = false;
    }
    result->txt_moves = Stat(panel, "MOVES", -200, -560);
    result->txt_time = Stat(panel, "TIME", 200, -560);
    FillOnShow(p.animation, Bind(result, &PopupYouWinStage::SetData));
    out.stage = result;
}

void BuildRating(GameObject* popups, ResultPopups& out) {
    auto* holder = Fill(popups, "Rating");
    auto* rating = holder->AddComponent<PopupRating>();
    Popup p = MakePopup(holder, "Popup", "ENJOYING KLONDIKE?",
                        "A few stars on the store page help us make the game better.", "RATE NOW", kPrimary,
                        "LATER");
    GameObject* panel = &p.title->transform().parent()->gameObject();
    for (int i = 0; i < 5; ++i) {
        // x runs from -192 to 192 in steps of 96, so stars 84 wide stand 12 apart around the
        // panel's middle.
        auto* star = Child(panel, "Star " + std::to_string(i + 1), {0.5f, 1},
                           {(static_cast<float>(i) - 2.0f) * 96.0f, -330}, {84, 84})
                         ->AddComponent<ui::Image>();
        star->sprite = StarSprite();
        star->raycastTarget = false;
    }
    // The text is placed at -210 to stand above the star row at -330.
    p.body->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -210});
    p.body->fontSize = 36;
    p.primary->onClick.AddListener(Bind(rating, &PopupRating::OnYes));
    p.secondary->onClick.AddListener(Bind(rating, &PopupRating::OnNo));
    rating->popup = p.animation;
    // Back runs the static Deactive, not the OnNo of the LATER button, so the two ways out are
    // separate paths.
    PopupBackKey(p.animation, &PopupRating::Deactive);
    out.rating = rating;
}

} // namespace

// The popups hang under `popups` and stay there when the returned struct is dropped; its pointers
// are only a shortcut to the three controllers.
ResultPopups BuildResultPopups(GameObject* popups, GameplaySceneController* screen) {
    ResultPopups out;
    BuildClassic(popups, screen, out);
    BuildStage(popups, screen, out);
    BuildRating(popups, out); // above the result popups: it opens first and they follow
    return out;
}

} // namespace scenes
