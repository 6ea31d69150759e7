/*
 * Destroys only the component on waking; its object stays.
 */
#include "toolkit/layout/MeshRendererSortingLayer.h"

#include "engine/core/GameObject.h"

void MeshRendererSortingLayer::Awake() { engine::Destroy(this); }
