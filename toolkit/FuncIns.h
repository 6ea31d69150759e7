#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

// Thin wrappers over cloning a scene object. Rotations are Euler angles in degrees; positions are
// world positions. A clone of a template inside a tree keeps its handles remapped as the engine's
// Instantiate does.
namespace FuncIns {

// Clone placed at the world position and rotation, as a root of the active scene.
engine::GameObject* Instantiate(const engine::GameObject& original, engine::Vector3 position, engine::Vector3 rotation);
engine::Transform* Instantiate(const engine::Transform& original, engine::Vector3 position, engine::Vector3 rotation);
// Clone attached under `parent`, then given the template's layout and local placement (updateSameSize).
engine::Transform* Instantiate(const engine::Transform& original, engine::Transform* parent);
engine::ui::RectTransform* Instantiate(const engine::ui::RectTransform& original, engine::Transform* parent);
// Plain clone.
engine::Transform* Instantiate(const engine::Transform& original);
// Clone placed at the world position and rotation and attached under `parent` in one step.
engine::Transform* Instantiate(const engine::Transform& original, engine::Vector3 position, engine::Vector3 rotation,
                               engine::Transform* parent);
engine::ui::RectTransform* Instantiate(const engine::ui::RectTransform& original, engine::Vector3 position,
                                       engine::Vector3 rotation, engine::Transform* parent);

// When the template has a layout rectangle: its upper-right offset, lower-left offset, lower anchor
// and upper anchor, in that order, to the clone's; then in every case the local position, rotation
// and scale.
void updateSameSize(const engine::Transform& original, engine::Transform& clone);

}  // namespace FuncIns
