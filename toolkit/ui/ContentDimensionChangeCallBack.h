#pragma once
// Change notifiers that the paged scroll kit hangs on pages: one tells when its rectangle's size
// changes, the other when its object's world position does.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEvent.h"

class ContentDimensionChangeCallBack : public engine::Cloneable<ContentDimensionChangeCallBack> {
public:
    engine::ui::UIEvent<> onChange;

    // Checked once a frame; the first check counts as a change (nothing was known before).
    void LateUpdate() override;

private:
    engine::Vector2 lastSize_{std::numeric_limits<float>::quiet_NaN(), 0.0f};
};

class ContentPositionChangeCallBack : public engine::Cloneable<ContentPositionChangeCallBack> {
public:
    engine::ui::UIEvent<ContentPositionChangeCallBack*> onChange;
    engine::Vector3 lastPosition{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::quiet_NaN()};

    void LateUpdate() override;
};
