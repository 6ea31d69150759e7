#pragma once
// One page view of the level selection: 20 level cells in order.

#include <vector>

#include "engine/core/Ref.h"
#include "screens/levels/LevelData.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "toolkit/base/Singleton.h"

class PageManager : public engine::Cloneable<PageManager, Singleton<PageManager>> {
public:
    std::vector<engine::Ref<LevelSelectionCellChildUI>> ListLevelInPage;
    // The page bound last, -1 before the first bind.
    int page = -1;

    // Binds every cell to the page's level of the same position.
    void InitPage(int postpage, LevelPageData& pageData);
    // Editing aid: takes each cell's parts from its children by position.
    void AddUI();
};
