#pragma once
// The run's one navigation between the screens (a slot of the App): every scene builder hands it
// to the screens it makes that reach a screen above them, and fills the side its own scene
// implements (the home scene the home side, the gameplay scene the gameplay side). A side is
// filled when its scene is built, so screens built before it reach it from then on.

#include <memory>

class ScreenNavigation;

namespace scenes {
std::shared_ptr<ScreenNavigation> Navigation();
}
