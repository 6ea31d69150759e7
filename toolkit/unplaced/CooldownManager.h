#pragma once

// Nothing in the game uses it yet.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/unplaced/Cooldown.h"
#include "toolkit/base/Singleton.h"

// One Cooldown per kind, taken from its child objects when it wakes; forwards focus changes.
class CooldownManager : public engine::Cloneable<CooldownManager, Singleton<CooldownManager>> {
public:
    std::vector<engine::Ref<Cooldown>> list;
    bool focus = false;

    CooldownManager() = default;
    CooldownManager(const CooldownManager& o) : Cloneable(o) {}

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // The first cooldown of that kind, or null.
    Cooldown* GetCooldownByType(COOLDOWN_TYPE type) const;

private:
    void FocusIn();
    void FocusOut();
};
