/*
 * Destroys the whole game object that carries this component, not just the component.
 */
#include "toolkit/unplaced/AutoDestroy.h"

#include "engine/core/GameObject.h"

void AutoDestroy::DestroyMyself() { engine::Destroy(&gameObject()); }
