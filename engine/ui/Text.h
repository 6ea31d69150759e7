#pragma once

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A label laid out in the object's rectangle in DejaVu Sans (Bold when `bold`). Text that does not
// fit spills over the rectangle rather than being cut, unless best fit shrinks it.
class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Width and height the text takes on one line at its font size, reference pixels.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(DrawBuilder& builder, const UiContext& ctx) override;
};

}  // namespace engine::ui
