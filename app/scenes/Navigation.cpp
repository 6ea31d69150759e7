/*
 * Keeps one shared ScreenNavigation in a service slot of the current App; without an App, each
 * call returns a new one that nobody shares.
 */
#include "app/scenes/Navigation.h"

#include "engine/core/App.h"
#include "screens/common/ScreenNavigation.h"

namespace scenes {

namespace {
struct NavigationSlot {
    std::shared_ptr<ScreenNavigation> navigation = std::make_shared<ScreenNavigation>();
};
}  // namespace

std::shared_ptr<ScreenNavigation> Navigation() {
    engine::App* app = engine::App::Current();
    return app ? app->Service<NavigationSlot>().navigation : std::make_shared<ScreenNavigation>();
}

}  // namespace scenes
