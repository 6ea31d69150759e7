#pragma once

// Nothing in the game uses it yet: no scene carries it.

#include <string>

#include "engine/core/Component.h"

// An authoring aid for a mesh's sorting: the game never runs outside play, so it removes itself
// when it wakes and the renderer keeps the sorting it was built with.
class MeshRendererSortingLayer : public engine::Cloneable<MeshRendererSortingLayer> {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    void Awake() override;
};
