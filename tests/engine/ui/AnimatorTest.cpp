/*
 * Runs an Animator through a small state graph and checks which state it is in, what its clips
 * write to the object and when their events fire. Both tests use the same controller built in
 * code, whose clip events append to a log owned by the test. One test lets the app's frames
 * advance the animator, the other calls Step on it directly with its own time.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The popup controller: hidden, "show" opens it (scale and fade in), clearing "show" closes it.
std::shared_ptr<AnimatorController> PopupController(std::vector<std::string>* log) {
    // log is kept as a raw pointer inside the clip events, so it must outlive the controller. The
    // Open event sits at 0.2 s, the time of the last keys, so it fires as the clip ends.
    auto open = std::make_shared<AnimClip>();
    open->name = "Open";
    open->tracks.push_back({"", AnimProperty::Scale, {{0, 0.5f}, {0.2f, 1.0f}}});
    open->tracks.push_back({"", AnimProperty::Alpha, {{0, 0}, {0.2f, 1}}});
    open->events.push_back({0.2f, [log](GameObject& go) { log->push_back("shown " + go.name); }});
    auto close = std::make_shared<AnimClip>();
    close->name = "Close";
    close->tracks.push_back({"", AnimProperty::Alpha, {{0, 1}, {0.1f, 0}}});
    // Runs while the animator is being stepped and switches off the very object it sits on.
    close->events.push_back({0.1f, [log](GameObject& go) {
        log->push_back("hidden");
        go.SetActive(false);
    }});
    auto c = std::make_shared<AnimatorController>();
    // Hidden and Wiggle have no clip, so entering them animates nothing.
    c->states = {{"Hidden", nullptr}, {"Open", open}, {"Close", close}, {"Wiggle", nullptr}};
    c->transitions = {{"Hidden", "Open", {{"show", AnimCondition::Mode::If}}},
                      {"Open", "Close", {{"show", AnimCondition::Mode::IfNot}}},
                      {"", "Wiggle", {{"Lurch", AnimCondition::Mode::If}}},
                      {"Wiggle", "Open", {{"level", AnimCondition::Mode::Greater, 2}}}};
    return c;
}

using AnimatorTest = UiFixture;

}  // namespace

TEST_F(AnimatorTest, BoolParameterDrivesClipsAndTheirEndEvents) {
    std::vector<std::string> log;
    auto* canvas = MakeCanvas();
    auto* popup = MakeImage("Popup", canvas, {0, 0}, {400, 400});
    auto* group = popup->gameObject().AddComponent<CanvasGroup>();
    auto* anim = popup->gameObject().AddComponent<Animator>();
    anim->controller = PopupController(&log);
    std::vector<std::string> ends;
    anim->onClipEnd.AddListener([&](const std::string& clip) { ends.push_back(clip); });
    Step();
    EXPECT_EQ(anim->currentState(), "Hidden");
    anim->SetBool("show", true);
    Step();
    EXPECT_EQ(anim->currentState(), "Open");
    EXPECT_GT(popup->transform().localScale.x, 0.5f);
    EXPECT_LT(popup->transform().localScale.x, 1.0f);
    // 20 frames are about 0.33 s, past the 0.2 s clip, so the values rest on the last keys.
    Step(20);
    EXPECT_FLOAT_EQ(popup->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"shown Popup"}));  // once, though the state holds
    EXPECT_EQ(ends, (std::vector<std::string>{"Open"}));

    anim->SetBool("show", false);
    Step(10);
    EXPECT_EQ(log.back(), "hidden");
    EXPECT_FALSE(popup->gameObject().activeSelf());

    // Enabled again it starts over from the default state.
    popup->gameObject().SetActive(true);
    // show was last set to false, so nothing moves it on from Hidden.
    Step();
    EXPECT_EQ(anim->currentState(), "Hidden");
}

TEST_F(AnimatorTest, TriggersAreConsumedAndNumbersCompare) {
    std::vector<std::string> log;
    auto* go = GameObject::Create("Button");
    auto* anim = go->AddComponent<Animator>();
    anim->controller = PopupController(&log);
    anim->SetTrigger("Lurch");
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentState(), "Wiggle");
    anim->Step(0.01f);
    // GetBool reads a trigger too; having caused the move to Wiggle, it is cleared.
    EXPECT_FALSE(anim->GetBool("Lurch"));
    // Greater is strict: 2 does not pass a threshold of 2, 3 does.
    anim->SetInteger("level", 2);
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentState(), "Wiggle");
    anim->SetInteger("level", 3);
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentState(), "Open");
    anim->SetFloat("speed", 1.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 1.5f);
}
