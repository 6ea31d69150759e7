#pragma once
// The score and combo labels of the play screen and the row of combo tiles.
// Nothing in the game uses them yet.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SolitaireGameplayScoreController : public engine::Cloneable<SolitaireGameplayScoreController> {
public:
    engine::Ref<engine::ui::Text> text;  // scene data
    void SetScore(int score);
};

// One tile of the combo row: lit, its icon shows.
class SolitaireGameplayComboIndexTileController : public engine::Cloneable<SolitaireGameplayComboIndexTileController> {
public:
    // Scene data.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::GameObject> icon;
    engine::Color ActiveColor{1, 1, 1, 1};
    engine::Color NonActiveColor{1, 1, 1, 0.3f};

    void Active(bool active);
};

// The combo row: the first `index` tiles lit.
class SolitaireGameplayComboIndexController : public engine::Cloneable<SolitaireGameplayComboIndexController> {
public:
    std::vector<engine::Ref<SolitaireGameplayComboIndexTileController>> tiles;  // scene data
    int index = 0;  // the index the tiles show

    void SetIndex(int value);
};

class SolitaireGameplayComboController : public engine::Cloneable<SolitaireGameplayComboController> {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> text;
    engine::Ref<SolitaireGameplayComboIndexController> indexController;
    engine::Ref<engine::ui::Animator> animator;

    void SetValue(int value);
    // The icon numbers are not shown.
    void SetIndex(int Index, int icon1, int icon2, int icon3, int icon4, int icon5);
};
