#pragma once

#include <functional>

namespace engine {
class GameObject;
}
namespace CoreGame::Loading {
class CoreLogin;
}

// The launcher's login and sign-up screens on `canvas`, both parking off screen as they wake. A
// sign-in, quick play or sign-up that succeeds runs `openPlayHub`.
CoreGame::Loading::CoreLogin* BuildLoginScreens(engine::GameObject* canvas, const std::function<void()>& openPlayHub);
