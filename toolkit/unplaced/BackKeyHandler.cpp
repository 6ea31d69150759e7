/*
 * Stores the active scene's name in the frame Escape goes down; with no active scene the previous
 * name stays.
 */
#include "toolkit/unplaced/BackKeyHandler.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

void BackKeyHandler::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) lastSceneName = scene->name();
}
