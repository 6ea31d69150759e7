/*
 * Gathers the cooldowns of its direct children on waking and treats waking as a gain of focus, so
 * saved time is caught up at once. Later focus changes are passed to the listed cooldowns, and
 * Space asks each to restart unless it is counting.
 */
#include "toolkit/unplaced/CooldownManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void CooldownManager::Awake() {
    Singleton<CooldownManager>::Awake();
    list.clear();
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Cooldown* c = t.GetChild(i)->gameObject().GetComponent<Cooldown>();
        if (!c) continue;
        // Searches the list built so far, so the first child of a kind wins; two of one kind would
        // share preference keys.
        if (GetCooldownByType(c->GetCooldownType())) {
            engine::Log::Error("Error");
            continue;
        }
        list.emplace_back(c);
    }
    FocusIn();
}

void CooldownManager::FocusIn() {
    focus = true;
    for (const auto& c : list)
        if (c) c->OnFocusIn();
}

void CooldownManager::FocusOut() {
    focus = false;
    for (const auto& c : list)
        if (c) c->OnFocusOut();
}

void CooldownManager::OnApplicationFocus(bool focused) {
    // Acts only on a change: a repeated gain would subtract the same time away twice.
    if (focused && !focus) FocusIn();
    else if (!focused && focus) FocusOut();
}

void CooldownManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    for (const auto& c : list)
        if (c) c->ResetAndStartCountdown(false);
}

Cooldown* CooldownManager::GetCooldownByType(COOLDOWN_TYPE type) const {
    for (const auto& c : list)
        if (c && c->GetCooldownType() == type) return c.Get();
    return nullptr;
}
