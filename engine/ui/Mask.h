#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips the UI below its object to its rectangle (as a scroll view's viewport does).
class Mask : public Cloneable<Mask> {};

}  // namespace engine::ui
