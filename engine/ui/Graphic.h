#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class DrawBuilder;
struct DrawItem;
}

namespace engine::ui {

struct UiContext;
class RectTransform;

// Base of what a canvas draws (images, texts). `color` is the graphic's own colour; `stateTint` is
// what buttons multiply in for their pressed / disabled looks, so game code setting `color` and
// the button's transitions do not fight.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    Color stateTint;

    virtual void Populate(DrawBuilder& builder, const UiContext& ctx) = 0;

    RectTransform* rectTransform() const;
    void SetAlpha(float a) { color.a = a; }
    // Final colour at draw time: colour x state tint x the canvas groups' alpha.
    Color DrawColor(const UiContext& ctx) const;

protected:
    // Begins the draw item of this graphic with the context's sort key, position and colour.
    DrawItem& BeginItem(DrawBuilder& builder, const UiContext& ctx, const Matrix& localToView) const;
};

}  // namespace engine::ui
