#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/layout/EscapeDetector.h"

// The back key's orders in this game's scenes: screens lowest (gameplay over home), full-screen
// panels over them, popups over those, the framework's dialog over them, a full-screen ad on top.
namespace back_order {
inline constexpr int kHome = 0;
inline constexpr int kGameplay = 1;
inline constexpr int kPanel = 5;
inline constexpr int kPopup = 10;
inline constexpr int kDialog = 20;
inline constexpr int kAd = 30;
}  // namespace back_order

// For a panel that shows without being activated (a canvas group, a slide): keeps its detector
// enabled exactly while `shown` says it shows.
class EscapeWhileShown : public engine::Cloneable<EscapeWhileShown> {
public:
    std::function<bool()> shown;
    engine::Ref<EscapeDetector> detector;

    void Awake() override { Sync(); }
    void LateUpdate() override { Sync(); }

    // Adds a disabled detector with `order` and `action`, and the watch that enables it.
    static EscapeDetector* Attach(engine::GameObject& object, int order, std::function<bool()> shown,
                                  std::function<void()> action);

private:
    void Sync();
};
