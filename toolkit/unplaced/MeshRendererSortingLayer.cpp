/*
 * Removes the component on wake and leaves its object alone.
 */
#include "toolkit/unplaced/MeshRendererSortingLayer.h"

#include "engine/core/GameObject.h"

void MeshRendererSortingLayer::Awake() { engine::Destroy(this); }
