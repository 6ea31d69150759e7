#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class DrawBuilder;
class GameObject;
}

namespace engine::ui {

class Graphic;

// The root of a UI tree, laid out on the view: the reference screen (1080x1920) grown to the window.
// Overlay canvases draw over the world; camera and world canvases sort among the sprites by their
// sorting layer and order (a background canvas can lie under the cards). A nested canvas with
// overrideSorting starts its own layer and order.
class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;

    void Awake() override;
    bool isRootCanvas() const;
};

// What the walk over a canvas knows at each object.
struct UiContext {
    Matrix canvasToView;  // canvas-local -> view (identity for screen-space canvases)
    Matrix canvasInverse; // world -> canvas-local
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // view rectangle
    std::string_view layer = "Default";
    int order = 0;
    bool overlay = true;
    // The world matrix of the object the walk is at, built top down so no object climbs its parents.
    Matrix world;
    const GameObject* worldOf = nullptr;

    Matrix LocalToView(const GameObject& go) const;
};

// Visits every enabled graphic of the canvas rooted at `canvasObject`, in drawing order, with its
// context. Used by the draw list and by the pointer raycast so both see the same things; the draw
// list asks for `visibleOnly`, which leaves out what a canvas group has faded to nothing.
void WalkCanvas(GameObject& canvasObject, const Matrix& worldToView,
                const std::function<void(Graphic&, const UiContext&)>& visit, bool visibleOnly = false);

// Calls `fn` for every active root canvas object of the loaded scenes.
void ForEachRootCanvas(const std::function<void(GameObject&)>& fn);

// Registers the UI with the draw list and the current App's pointer-event step (once per App).
void InstallUi();

}  // namespace engine::ui
