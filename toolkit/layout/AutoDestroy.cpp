/*
 * Destroys the whole object it sits on, not just itself.
 */
#include "toolkit/layout/AutoDestroy.h"

#include "engine/core/GameObject.h"

void AutoDestroy::DestroyMyself() { engine::Destroy(&gameObject()); }
