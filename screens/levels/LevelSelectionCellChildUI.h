#pragma once
// One level cell of the level-selection grid: its number, its lock look and its 0-3 stars. A click
// on an unlocked cell starts that stage.

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/levels/LevelData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class LevelSelectionCellChildUI : public engine::Cloneable<LevelSelectionCellChildUI> {
public:
    // Scene data.
    engine::Ref<engine::ui::Button> btnChild;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> txtLevel;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    std::shared_ptr<const engine::Sprite> stageOn, stageOff, starOn, starOff;
    engine::Color txtOn{1, 1, 1, 1};
    engine::Color txtOff{1, 1, 1, 0.5f};

    int stage = 0;  // page
    int level = 0;  // position in the page

    void Start() override;

    // Binds the cell to page `_page`, position `_lv` and applies the unlock rule: a starred level
    // unlocks the one after it (and a level after a starred one is unlocked too).
    void InitData(int _page, int _lv, LevelSelectionCellChildData& data);

    int star() const { return star_; }
    // A positive count also unlocks the cell; 1-3 light that many stars, anything else none.
    void star(int value);
    bool isUnlock() const { return isUnlock_; }
    void isUnlock(bool value);

    void OnclickStage();

private:
    int star_ = 0;
    bool isUnlock_ = false;
    int clickListener_ = 0;
};
