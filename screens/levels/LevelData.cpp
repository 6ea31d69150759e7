/*
 * Builds the pages of levels and answers lookups and star counts over them.
 */
#include "screens/levels/LevelData.h"

std::shared_ptr<LevelData> LevelData::Generate(int pages) {
    auto data = std::make_shared<LevelData>();
    data->listLevelData.resize(pages > 0 ? static_cast<size_t>(pages) : 0);
    for (int p = 0; p < data->PageCount(); ++p) {
        auto& cells = data->listLevelData[p].listLevelInPage;
        cells.resize(kLevelsPerPage);
        // Page 2, position 3 becomes level 43 with no stars, still locked.
        for (int l = 0; l < kLevelsPerPage; ++l) cells[l] = {p, 0, p * kLevelsPerPage + l, false};
    }
    if (data->PageCount() > 0) data->listLevelData[0].listLevelInPage[0].isUnlock = true;
    return data;
}

LevelSelectionCellChildData* LevelData::Cell(int p, int l) {
    // The page is checked before it is indexed, and l against that page's own size, so an empty
    // page gives null too.
    if (p < 0 || p >= PageCount() || l < 0) return nullptr;
    auto& cells = listLevelData[p].listLevelInPage;
    return l < static_cast<int>(cells.size()) ? &cells[l] : nullptr;
}

int LevelData::StarredCount() const {
    int n = 0;
    for (const auto& page : listLevelData)
        for (const auto& cell : page.listLevelInPage) n += cell.star > 0 ? 1 : 0;
    return n;
}

int LevelData::StarsByTime(float time) {
    // Both limits are inclusive: 90.0 gives 3 stars, 90.5 gives 2 and 180.5 gives 1.
    if (time <= 90.0f) return 3;
    if (time <= 180.0f) return 2;
    return 1;
}
