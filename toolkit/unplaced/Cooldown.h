#pragma once

// A reward timer that survives the app being closed: it counts down once a second, keeps the
// remaining seconds in the preferences, and on return subtracts the time spent away. The moment
// of the focus loss is kept as UTC epoch seconds, so a time-zone or daylight-saving change neither
// grants nor loses time, and a clock set back never adds to what is left.
// Nothing in the game uses it yet.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

enum class COOLDOWN_TYPE { FREE_GIFT = 0, DAILY = 1 };

// "FREE_GIFT", "DAILY".
const char* CooldownTypeName(COOLDOWN_TYPE type);

class Cooldown : public engine::Cloneable<Cooldown> {
public:
    using Action = std::function<void()>;
    using SecondsAction = std::function<void(int)>;

    // Scene data.
    int maxCooldown = -1;
    COOLDOWN_TYPE type = COOLDOWN_TYPE::FREE_GIFT;
    bool debugLog = false;

    int cooldown = 60;

    Cooldown() = default;
    // A copy keeps the settings and actions, not the running count.
    Cooldown(const Cooldown& o)
        : Cloneable(o), maxCooldown(o.maxCooldown), type(o.type), debugLog(o.debugLog), cooldown(o.cooldown),
          finishedAction(o.finishedAction), startAction(o.startAction), updateAction(o.updateAction) {}

    // "free_gift_cooldown_player_pref" and "free_gift_last_time_player_pref", and so on.
    std::string CooldownKey() const;
    std::string LastTimeKey() const;

    bool IsCooldownZero() const { return cooldown == 0; }
    bool IsCounting() const { return countId_ != 0; }
    void ResetAndStartCountdown(bool force);
    void SetAndSaveCooldown(int seconds);
    void StartCountdown();
    void StopCountdown();
    void OnFocusIn();
    void OnFocusOut();
    void DeletePref();

    void SetStartAction(SecondsAction a) { startAction = std::move(a); }  // kept, never run
    void SetUpdateAction(SecondsAction a) { updateAction = std::move(a); }
    void SetFinishAction(Action a) { finishedAction = std::move(a); }
    COOLDOWN_TYPE GetCooldownType() const { return type; }

private:
    Action finishedAction;
    SecondsAction startAction;
    SecondsAction updateAction;
    std::uint64_t countId_ = 0;  // the running count's routine id, 0 when none runs
    std::uint64_t nextCount_ = 1;

    engine::Routine Count(std::uint64_t id);
    void BeginCount();
    void Finish();
    void DebugLog(const std::string& message) const;
};

// Marks objects to show while a cooldown runs and when it has finished; it has no behaviour.
class CooldownUI : public engine::Cloneable<CooldownUI> {
public:
    std::vector<engine::Ref<engine::GameObject>> enableWhenStartCountdown;
    std::vector<engine::Ref<engine::GameObject>> enableWhenFinish;
    COOLDOWN_TYPE type = COOLDOWN_TYPE::FREE_GIFT;
};
