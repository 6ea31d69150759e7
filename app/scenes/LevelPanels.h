#pragma once
// Scene data of the level-selection panel and the daily-challenge calendar.

#include <memory>

namespace engine {
class GameObject;
}
struct LevelData;

// The level data the game ships: 300 levels on 15 pages, the first level unlocked.
inline constexpr int kLevelPages = 15;
std::shared_ptr<LevelData> MakeLevelAsset();

// The level-selection panel over the whole of `canvas` (hidden until opened), with its
// LevelStageManager and SaveDataSelect.
engine::GameObject* BuildLevelPanel(engine::GameObject* canvas, std::shared_ptr<LevelData> levels);

// The daily-challenge calendar over the whole of `canvas`, hidden until the home screen shows it.
engine::GameObject* BuildDailyCalendar(engine::GameObject* canvas);
