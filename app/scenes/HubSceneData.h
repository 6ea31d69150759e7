#pragma once

namespace engine {
class GameObject;
}

// The play hub of the launcher, parked off screen below `canvas` until a sign-in road opens it, and
// the promoted-apps reader it waits for.
void BuildPlayHub(engine::GameObject* canvas);
