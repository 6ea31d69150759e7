#pragma once

// Shows the time left until local midnight on a label, once a second.
// Nothing in the game uses it yet.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class Countdown : public engine::Cloneable<Countdown> {
public:
    engine::Ref<engine::ui::Text> text;
    std::function<void()> finishedCallback;

    Countdown() = default;
    Countdown(const Countdown& o) : Cloneable(o), text(o.text), finishedCallback(o.finishedCallback) {}

    void OnEnable() override;
    void OnDisable() override;

    // Whole seconds from now to the next local midnight (a daylight-saving day is 23 or 25 hours).
    static std::int64_t SecondsToMidnight();
    // "hh:mm:ss", with "d." in front from one day on.
    static std::string TimeSpanText(std::int64_t seconds);

private:
    bool counting_ = false;
    engine::Routine Count(std::int64_t remaining);
};
