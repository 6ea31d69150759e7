/*
 * Connects one page of level records to the cells that show them. InitPage does this at run time;
 * AddUI fills in the cells' part references from the object tree.
 */
#include "screens/levels/PageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Binds in ascending order, so a starred cell has raised the next record's flag before that record
// is bound. The shorter list ends the loop; surplus cells keep their earlier binding.
void PageManager::InitPage(int postpage, LevelPageData& pageData) {
    page = postpage;
    auto& cells = pageData.listLevelInPage;
    for (size_t i = 0; i < ListLevelInPage.size() && i < cells.size(); ++i)
        if (ListLevelInPage[i]) ListLevelInPage[i]->InitData(postpage, static_cast<int>(i), cells[i]);
}

// Expects child 0 to be the background with the label as its first child, and child 1 to be the
// row of stars.
void PageManager::AddUI() {
    using engine::GameObject;
    for (auto& ref : ListLevelInPage) {
        LevelSelectionCellChildUI* cell = ref.Get();
        if (!cell) continue;
        engine::Transform& t = cell->transform();
        cell->btnChild = cell->gameObject().GetComponent<engine::ui::Button>();
        if (t.childCount() > 0) {
            engine::Transform* bg = t.GetChild(0);
            cell->background = bg->gameObject().GetComponent<engine::ui::Image>();
            if (bg->childCount() > 0) cell->txtLevel = bg->GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
        }
        // Emptied first so that a repeated run does not list the stars twice.
        cell->stars.clear();
        if (t.childCount() > 1) {
            engine::Transform* row = t.GetChild(1);
            for (int i = 0; i < 3 && i < row->childCount(); ++i)
                cell->stars.push_back(row->GetChild(i)->gameObject().GetComponent<engine::ui::Image>());
        }
    }
}
