#pragma once
// The play-clock label of the top bar.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GameplayTimeController : public engine::Cloneable<GameplayTimeController> {
public:
    engine::Ref<engine::ui::Text> TimeText;

    // "Time: " and the clock text.
    void SetValue(const std::string& value);
};
