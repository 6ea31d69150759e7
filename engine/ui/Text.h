#pragma once

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A label laid out in the object's rectangle in DejaVu Sans (Bold when `bold`). Text that does not
// fit spills over the rectangle rather than being cut, unless best fit shrinks it or `ellipsis`
// cuts it.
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
    // For text the player or a server fills in: drawn on one line, cut to the rectangle's width
    // and ended with "…" when it does not fit. `text` itself is left whole.
    bool ellipsis = false;

    // Width and height the text takes on one line at its font size, reference pixels.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(DrawBuilder& builder, const UiContext& ctx) override;

    // What is drawn: `text`, or with `ellipsis` its cut form for the rectangle's width.
    const std::string& shownText();

private:
    // The block last drawn and what it was laid out for: while they stay the same the label is
    // drawn from it, and while only its on-screen scale moves (a popup opening) it is stretched.
    struct Laid {
        std::string text;
        TextStyle style;
        float width = 0, height = 0, scale = 0;
        TextBlock block;
    };
    Laid laid_;
    float lastZoom_ = -1;
    bool changing_ = false;  // its text changed once laid out: no value of it is shared
    // The cut form is measured again only when the text, width or font change.
    struct Cut {
        std::string text, shown;
        float width = -1;
        int fontSize = 0;
        bool bold = false;
    };
    Cut cut_;
};

}  // namespace engine::ui
