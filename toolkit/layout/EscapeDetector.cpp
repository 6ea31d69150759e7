#include "toolkit/layout/EscapeDetector.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void EscapeDetector::OnEnable() {
    Leave();
    escapers.push_back(this);
    std::stable_sort(escapers.begin(), escapers.end(),
                     [](const EscapeDetector* a, const EscapeDetector* b) { return a->invokeOrder < b->invokeOrder; });
}

void EscapeDetector::OnDisable() { Leave(); }
void EscapeDetector::OnDestroy() { Leave(); }

void EscapeDetector::Leave() { std::erase(escapers, this); }

void EscapeDetector::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (escapers.empty() || escapers.back() != this) return;
    // The action may enable another detector that updates later in this frame; it waits for the
    // next press.
    const int64_t frame = engine::Time::frameCount();
    if (handledFrame_ == frame) return;
    handledFrame_ = frame;
    onEscape.Invoke();
}
