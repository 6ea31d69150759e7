#pragma once
// The level-data asset: pages of 20 levels with their stars and unlocked flags, and the stage
// progress counters. The asset is built by the scene data; the game changes it in memory only and
// keeps the progress in preferences (SaveDataSelect).

#include <cstdint>
#include <memory>
#include <vector>

// One level.
struct LevelSelectionCellChildData {
    int32_t stage = 0;  // its page
    int32_t star = 0;   // 0..3
    int32_t level = 0;  // page * 20 + position, from 0
    bool isUnlock = false;
};

struct LevelPageData {
    std::vector<LevelSelectionCellChildData> listLevelInPage;
};

struct LevelData {
    static constexpr int kLevelsPerPage = 20;
    // The unlock rule stops at page 75: no level data holds more pages.
    static constexpr int kMaxPages = 76;

    int32_t modegame = 0;       // last mode started from home or level selection: 0 stage, 1 classic
    int32_t TotalLvUnlock = 1;  // the count on the home screen
    int32_t currentlv = 1;      // 1-based number of the level after the last won stage
    std::vector<LevelPageData> listLevelData;

    // `pages` pages of 20 levels, only the first one unlocked.
    static std::shared_ptr<LevelData> Generate(int pages);

    int PageCount() const { return static_cast<int>(listLevelData.size()); }
    // The highest stage progress the data allows: one past its last level.
    int MaxProgress() const { return PageCount() * kLevelsPerPage + 1; }
    // The level at page p, position l, or null when the data has no such level.
    LevelSelectionCellChildData* Cell(int p, int l);
    // The number of levels whose star count is above 0.
    int StarredCount() const;
    // The stars a won stage earns by its play time in seconds: 3 up to 90, 2 up to 180, else 1.
    static int StarsByTime(float time);
};
