#pragma once

#include <string_view>

#include "app/art/Raster.h"

namespace art {

// Coverage mask of `text` set in DejaVu Sans Bold at `pixelSize`, cropped to its ink (x = y = 0).
// Empty when the font cannot be loaded; the failure is logged once.
Mask TextMask(std::string_view text, int pixelSize);

// Where the ink of the cropped mask started inside the line box: lets callers align glyphs on a
// shared cap line even when their ink boxes differ ("Q" has a tail, "J" dips lower).
struct TextInk {
    Mask mask;
    int top = 0;   // ink top below the line box top
    int left = 0;  // ink left from the pen start
};
TextInk TextInkMask(std::string_view text, int pixelSize);

}  // namespace art
