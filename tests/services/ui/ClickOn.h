#pragma once

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/ui/RectTransform.h"

// Presses and releases the pointer at the centre of a UI object, as a player would; the click is
// delivered in the next frame.
inline void PressAndRelease(engine::App& app, const engine::GameObject& go) {
    engine::Vector3 c[4];
    go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    const engine::Viewport vp = engine::Viewport::Current();
    const engine::Vector2 s{vp.ViewToScreenX((c[0].x + c[2].x) / 2), vp.ViewToScreenY((c[0].y + c[2].y) / 2)};
    app.input().InjectMouseMove(s);
    app.input().InjectMouseDown(0, s);
    app.input().InjectMouseUp(0, s);
}
