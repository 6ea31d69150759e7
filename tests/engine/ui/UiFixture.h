/*
 * Sets up an App that draws into a HeadlessRenderer, so UI tests can build objects, inject input,
 * step frames and then read the draw list. Positions are given in view units with the origin at
 * the centre, and ToScreen turns them into window pixels for input. Screen size and log echo are
 * shared by the whole process, so the destructor sets them again for whatever test runs next.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Renderers.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A headless App with helpers to build UI and point at it.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Log::SetEcho(false);
        engine::Screen::SetSize(540, 960);
        auto r = std::make_unique<engine::HeadlessRenderer>();
        // The raw pointer has to be taken before the move empties r; the App owns the renderer
        // from then on.
        renderer = r.get();
        app.SetRenderer(std::move(r));
    }
    ~UiFixture() override {
        engine::Screen::SetSize(540, 960);
        engine::Log::SetEcho(true);
    }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::Canvas>()->sortingOrder = order;
        return go;
    }
    // An image of `size` centred at `pos` (anchored at the parent's centre).
    engine::ui::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                 engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, &parent->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return go->AddComponent<engine::ui::Image>();
    }
    engine::ui::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                   int* clicks) {
        auto* img = MakeImage(name, parent, pos, {200, 100});
        auto* b = img->gameObject().AddComponent<engine::ui::Button>();
        // The counter is held by pointer and must outlive the button.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    engine::Vector2 ToScreen(engine::Vector2 view) const {
        // Read on each call, so it follows Screen::SetSize. At 540x960 the scale is 0.5, and view
        // (100, 0) becomes (320, 480).
        const engine::Viewport vp = engine::Viewport::Current();
        return {vp.ViewToScreenX(view.x), vp.ViewToScreenY(view.y)};
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(1.0f / 60.0f);
    }
    // Press and release at a view point (reference pixels, centre origin).
    void Click(engine::Vector2 view) {
        const engine::Vector2 s = ToScreen(view);
        // All three events go in before a frame runs, so a click has to work with press and
        // release landing together.
        app.input().InjectMouseMove(s);
        app.input().InjectMouseDown(0, s);
        app.input().InjectMouseUp(0, s);
        Step(3);
    }

    engine::App app;
    engine::HeadlessRenderer* renderer = nullptr;
};
