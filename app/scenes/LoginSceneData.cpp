/*
 * Builds the sign-in and sign-up screens as two sliding panels on one canvas and fills the fields
 * of CoreLogin and CoreSignup with their inputs, buttons and error lines. The local helpers each
 * make one kind of row, placed by its distance below the panel's top edge. No click behaviour is
 * attached here: the buttons are made without a handler and passed to the two components. At the
 * end the components are linked to each other, and the login one is returned.
 */
#include "app/scenes/LoginSceneData.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/ui/CoreLogin.h"
#include "services/ui/CoreSignup.h"
#include "services/ui/CoreTweenPosition.h"
#include "toolkit/ui/UiKit.h"

using namespace engine;
using namespace uikit;
using CoreGame::Loading::CoreLogin;
using CoreGame::Loading::CoreSignup;
using Content = ui::InputField::ContentType;

namespace {

constexpr float kPanelWidth = 920;
// A row leaves 60 on each side of the panel.
constexpr float kRowWidth = 800;
constexpr float kFieldHeight = 104;
constexpr Color kFieldFill = Color::FromBytes(0x1F, 0x27, 0x33);

// A screen's root: a panel under the game's title that slides sideways on and off the screen.
GameObject* ScreenPanel(GameObject* canvas, const std::string& name, const std::string& title) {
    GameObject* panel = Panel(canvas, name, {0, -420}, {kPanelWidth, 960});
    // Parked from the first frame, so the parking slide at wake-up is never seen.
    panel->transform().localPosition.x = static_cast<float>(4 * Screen::width());
    panel->AddComponent<CoreTweenPosition>()->moveX = true;
    Label(panel, "Title", title, 56, true, {0.5f, 1.0f}, {0, -70}, {kRowWidth, 80});
    return panel;
}

// A one-line entry: a dark rounded box, the typed text left-aligned over a muted placeholder.
ui::InputField* Field(GameObject* panel, const std::string& name, const std::string& placeholder, float y,
                      Content content) {
    ui::Image* box = RoundedRect(panel, name, {0.5f, 1.0f}, {0, y}, {kRowWidth, kFieldHeight}, kFieldFill);
    // The box has to take raycasts, because it carries the input field and the click that selects
    // it lands there.
    box->raycastTarget = true;
    auto* field = box->gameObject().AddComponent<ui::InputField>();
    field->contentType = content;
    field->characterLimit = 128;
    // The text area is 28 narrower than the box on each side. Hint and typed text share it, so
    // typing starts exactly where the hint stood.
    const Vector2 inner{kRowWidth - 56, kFieldHeight};
    ui::Text* hint = Label(&box->gameObject(), "Placeholder", placeholder, kBodySize, false, {0.5f, 0.5f}, {0, 0},
                           inner, kMutedText, TextAnchor::MiddleLeft);
    ui::Text* text =
        Label(&box->gameObject(), "Text", "", kBodySize, false, {0.5f, 0.5f}, {0, 0}, inner, kWhite, TextAnchor::MiddleLeft);
    // With wrapping off and an ellipsis on, a long entry stays on its one line inside the box.
    text->wrap = false;
    text->ellipsis = true;
    field->placeholder = hint;
    field->textComponent = text;
    return field;
}

// A check box with its caption; the gold mark shows while on.
ui::Toggle* Check(GameObject* panel, const std::string& name, const std::string& caption, Vector2 pos) {
    GameObject* go = Child(panel, name, {0.5f, 1.0f}, pos, {390, 96});
    // A fully transparent image covers the whole 390 x 96 area, so a click on the caption works as
    // well as one on the box.
    auto* hit = go->AddComponent<ui::Image>();
    hit->color = Color{0, 0, 0, 0};
    auto* toggle = go->AddComponent<ui::Toggle>();
    toggle->isOnInitial = false;
    toggle->transition = ui::Selectable::Transition::None;
    ui::Image* box = RoundedRect(go, "Box", {0.0f, 0.5f}, {36, 0}, {64, 64}, kFieldFill);
    ui::Image* mark = RoundedRect(&box->gameObject(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {36, 36}, kGold);
    // The toggle's graphic is the inner mark alone; the dark box around it stays visible in both
    // states.
    toggle->graphic = mark;
    // The x of 238 is the centre of a 300 wide label, so the text begins at 88, which is 20 past
    // the box's right edge at 68.
    Label(go, "Label", caption, 36, false, {0.0f, 0.5f}, {88 + 150, 0}, {300, 80}, kWhite, TextAnchor::MiddleLeft);
    return toggle;
}

// The error line, in a soft red; its canvas group hides it until a message comes.
ui::Text* ErrorLine(GameObject* panel, float y) {
    ui::Text* text = Label(panel, "Error", "", 34, true, {0.5f, 1.0f}, {0, y}, {kRowWidth, 64},
                           Color::FromBytes(0xFF, 0x8A, 0x8A));
    // A server's message may be long: it shrinks to stay within its line and off the buttons.
    text->resizeTextForBestFit = true;
    // The largest size equals the label's normal 34, so short messages look unchanged and only
    // long ones shrink, down to 22 at the least.
    text->resizeTextMinSize = 22;
    text->resizeTextMaxSize = 34;
    text->gameObject().AddComponent<ui::CanvasGroup>();
    return text;
}

}  // namespace

// Both screens get the same `openPlayHub`. The y values step by 115 between input rows, which is
// the field height of 104 and a gap of 11; inserting a row means shifting what lies below it.
CoreLogin* BuildLoginScreens(GameObject* canvas, const std::function<void()>& openPlayHub) {
    GameObject* loginPanel = ScreenPanel(canvas, "Login", "Sign in");
    auto* login = loginPanel->AddComponent<CoreLogin>();
    login->email = Field(loginPanel, "Email", "E-mail", -170, Content::EmailAddress);
    login->pw = Field(loginPanel, "Password", "Password", -285, Content::Password);
    // Two 390 wide check boxes at -205 and 205 fill the 800 wide row with a gap of 20 between
    // them.
    login->remember = Check(loginPanel, "Remember", "Remember me", {-205, -395});
    login->autoLogin = Check(loginPanel, "AutoLogin", "Sign in at start", {205, -395});
    // The line spans -443 to -507 and the button below starts at -520, so there is no room for a
    // second line of text.
    login->error = ErrorLine(loginPanel, -475);
    login->buttonLogin = RoundButton(loginPanel, "Login", "Log in", kButtonTextSize, kPrimary, {0.5f, 1.0f}, {0, -575},
                                     {kRowWidth, 110}, nullptr);
    login->buttonQuickPlay = RoundButton(loginPanel, "QuickPlay", "Play as guest", kButtonTextSize, kSecondary,
                                         {0.5f, 1.0f}, {0, -705}, {kRowWidth, 110}, nullptr);
    login->buttonSignup = RoundButton(loginPanel, "Signup", "Create an account", 40, Color{0, 0, 0, 0}, {0.5f, 1.0f},
                                      {0, -835}, {kRowWidth, 96}, nullptr);
    // This relies on RoundButton placing its caption below the button; the result is used without
    // a check.
    login->buttonSignup->GetComponentInChildren<ui::Text>()->color = kGold;  // a link, not a button face
    login->openPlayHub = openPlayHub;

    GameObject* signupPanel = ScreenPanel(canvas, "Signup", "Create account");
    auto* signup = signupPanel->AddComponent<CoreSignup>();
    signup->username = Field(signupPanel, "Username", "User name", -170, Content::Standard);
    signup->email = Field(signupPanel, "Email", "E-mail", -285, Content::EmailAddress);
    signup->cemail = Field(signupPanel, "ConfirmEmail", "E-mail again", -400, Content::EmailAddress);
    signup->pw = Field(signupPanel, "Password", "Password", -515, Content::Password);
    signup->cpw = Field(signupPanel, "ConfirmPassword", "Password again", -630, Content::Password);
    signup->error = ErrorLine(signupPanel, -720);
    // Cancel and Create share one row, split like the check boxes of the login screen.
    signup->buttonCancel = RoundButton(signupPanel, "Cancel", "Cancel", kButtonTextSize, kSecondary, {0.5f, 1.0f},
                                       {-205, -840}, {390, 110}, nullptr);
    signup->buttonCreate = RoundButton(signupPanel, "Create", "Create", kButtonTextSize, kPrimary, {0.5f, 1.0f},
                                       {205, -840}, {390, 110}, nullptr);
    signup->openPlayHub = openPlayHub;

    // Each screen refers to the other, so the links can only be set once both components exist.
    login->coreSignup = signup;
    signup->coreLogin = login;
    return login;
}
