#pragma once

#include "engine/core/Component.h"

namespace CoreGame {

// The change-name popup as the UI root spawns it: shown and hidden as a whole. Its form (the name
// field and its submit) belongs to the display-name screens.
class CoreChangeUserName : public engine::Cloneable<CoreChangeUserName> {
public:
    bool isShow = false;
    int showCount = 0;

    void Show();
    void Hide();
};

}  // namespace CoreGame
