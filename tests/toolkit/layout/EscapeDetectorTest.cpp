// The back key goes to the enabled detector with the highest order, one detector per press.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "toolkit/layout/EscapeDetector.h"

using namespace engine;

namespace {

class Escape : public ::testing::Test {
protected:
    EscapeDetector* Make(const std::string& name, int order) {
        return Instantiate([&] {
                   auto* go = GameObject::Create(name);
                   auto* d = go->AddComponent<EscapeDetector>();
                   d->invokeOrder = order;
                   d->onEscape.AddListener([this, name] { ran += name; });
                   return go;
               })->GetComponent<EscapeDetector>();
    }
    // One press and release of the back key.
    void Press() {
        app.input().InjectKey(KeyCode::Escape, true);
        app.input().InjectKey(KeyCode::Escape, false);
        app.Step(0.02f);
        app.Step(0.02f);
    }

    App app;
    std::string ran;
};

}  // namespace

TEST_F(Escape, TheHighestOrderRunsThenTheNextOnceItIsDisabled) {
    EscapeDetector* screen = Make("1", 1);
    EscapeDetector* popup = Make("2", 2);
    Make("0", 0);
    app.Step(0.02f);
    Press();
    EXPECT_EQ(ran, "2");
    popup->SetEnabled(false);
    Press();
    EXPECT_EQ(ran, "21");
    // Destroyed, it leaves the list too.
    Destroy(&screen->gameObject());
    app.Step(0.02f);
    Press();
    EXPECT_EQ(ran, "210");
    // Enabled again it takes the key back.
    popup->SetEnabled(true);
    Press();
    EXPECT_EQ(ran, "2102");
}

TEST_F(Escape, AmongEqualOrdersTheOneEnabledLastRuns) {
    EscapeDetector* a = Make("a", 5);
    Make("b", 5);
    app.Step(0.02f);
    Press();
    EXPECT_EQ(ran, "b");
    a->SetEnabled(false);
    a->SetEnabled(true);
    Press();
    EXPECT_EQ(ran, "ba");
}

TEST_F(Escape, APressRunsOneDetectorEvenWhenItsActionOpensAnother) {
    EscapeDetector* screen = Make("screen", 0);
    EscapeDetector* prompt = Make("prompt", 10);
    prompt->SetEnabled(false);
    // The screen's back opens a prompt whose detector updates later in the same frame.
    screen->onEscape.AddListener([prompt] { prompt->SetEnabled(true); });
    app.Step(0.02f);
    Press();
    EXPECT_EQ(ran, "screen");
    Press();
    EXPECT_EQ(ran, "screenprompt");
    // Holding the key is one press.
    app.input().InjectKey(KeyCode::Escape, true);
    for (int i = 0; i < 5; ++i) app.Step(0.02f);
    app.input().InjectKey(KeyCode::Escape, false);
    app.Step(0.02f);
    EXPECT_EQ(ran, "screenpromptprompt");
}
