/*
 * Marks its object to survive scene loads when it starts.
 */
#include "toolkit/layout/AndroidBackButton.h"

#include "engine/core/GameObject.h"

void AndroidBackButton::Start() { engine::DontDestroyOnLoad(&gameObject()); }
