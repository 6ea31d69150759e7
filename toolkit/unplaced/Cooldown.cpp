/*
 * Counts a reward timer down in one coroutine and mirrors the remaining seconds to the preferences
 * at each step. Losing focus stores the current time and stops the count; regaining it reloads the
 * remainder, subtracts the time away and either starts a new count or runs the finish action.
 * These paths share countId_, which is nonzero while a count is held to be running; the public
 * start, stop and delete calls check it first.
 */
#include "toolkit/unplaced/Cooldown.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/store/Prefs.h"

// Every value other than DAILY yields FREE_GIFT. The preference keys are built from this name, so
// a new kind without its own case would share FREE_GIFT's saved state.
const char* CooldownTypeName(COOLDOWN_TYPE type) {
    return type == COOLDOWN_TYPE::DAILY ? "DAILY" : "FREE_GIFT";
}

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now().time_since_epoch()).count();
}

// The whole text must be one number: "120" gives 120, while "120s", an overflowing value or an
// empty text gives nullopt.
std::optional<std::int64_t> ParseSeconds(const std::string& text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::string Cooldown::CooldownKey() const { return Lower(CooldownTypeName(type)) + "_cooldown_player_pref"; }
std::string Cooldown::LastTimeKey() const { return Lower(CooldownTypeName(type)) + "_last_time_player_pref"; }

void Cooldown::DebugLog(const std::string& message) const {
    if (debugLog) engine::Log::Error(std::string("[") + CooldownTypeName(type) + " COOLDOWN] " + message);
}

void Cooldown::ResetAndStartCountdown(bool force) {
    if (IsCounting()) {
        if (!force) {
            engine::Log::Error("Error");
            return;
        }
        StopCountdown();
    }
    DebugLog(force ? "Rest and start countdown (Force)!" : "Rest and start countdown!");
    SetAndSaveCooldown(maxCooldown);
    BeginCount();
}

// A negative value is refused, leaving both the field and the preference as they were.
void Cooldown::SetAndSaveCooldown(int seconds) {
    if (seconds < 0) {
        engine::Log::Error("Error");
        return;
    }
    cooldown = seconds;
    engine::Prefs::Current().SetInt(CooldownKey(), seconds);
}

void Cooldown::StartCountdown() {
    if (IsCounting() || cooldown <= 0) {
        engine::Log::Error("Error");
        return;
    }
    BeginCount();
}

void Cooldown::StopCountdown() {
    if (!IsCounting()) {
        engine::Log::Error("Error");
        return;
    }
    DebugLog("Stop Cooldown");
    // The remainder is kept, so StartCountdown can carry on from it.
    StopAllCoroutines();
    countId_ = 0;
}

void Cooldown::BeginCount() {
    DebugLog("Start Cooldown");
    // A fresh id for each count keeps a routine that ends late from clearing the mark of a newer
    // one.
    const std::uint64_t id = nextCount_++;
    countId_ = id;
    if (!StartCoroutine(Count(id))) countId_ = 0;  // an inactive object cannot count
}

engine::Routine Cooldown::Count(std::uint64_t id) {
    // Clears the running mark however the routine ends (also when its object is switched off).
    struct Mark {
        engine::Ref<Cooldown> owner;
        std::uint64_t id;
        ~Mark() {
            if (Cooldown* c = owner.Get(); c && c->countId_ == id) c->countId_ = 0;
        }
    } mark{this, id};
    while (true) {
        co_await engine::Seconds{1.0f};
        // Zero is tested before the decrement, so a count from 2 reports 1, then 0, and finishes
        // one second after that.
        if (cooldown == 0) {
            DebugLog("OnCountdown is finished!");
            // Cleared before the action runs, so that the action can start a new count.
            countId_ = 0;
            if (finishedAction) finishedAction();
            co_return;
        }
        SetAndSaveCooldown(cooldown - 1);
        DebugLog("OnCountdown: " + std::to_string(cooldown));
        if (updateAction) updateAction(cooldown);
    }
}

void Cooldown::Finish() {
    if (finishedAction) finishedAction();
}

void Cooldown::OnFocusOut() {
    engine::Prefs::Current().SetString(LastTimeKey(), std::to_string(NowSeconds()));
    DebugLog("Focus OUT! Cooldown = " + std::to_string(cooldown));
    if (IsCounting()) StopCountdown();
}

void Cooldown::OnFocusIn() {
    engine::Prefs& prefs = engine::Prefs::Current();
    // A stored value below zero is not one we wrote; read it as nothing left.
    cooldown = std::max(0, prefs.GetInt(CooldownKey(), 0));
    if (cooldown == 0) {
        DebugLog("Focus IN! Cooldown = 0");
        Finish();
        return;
    }
    const std::optional<std::string> last = prefs.FindString(LastTimeKey());
    if (!last) {
        DebugLog("Focus IN! No have last time pref => First launch, got reward!");
        Finish();
        return;
    }
    // Stays 0 when the stored time can't be parsed, so the remainder is then resumed in full.
    std::int64_t elapsed = 0;
    if (const auto then = ParseSeconds(*last)) {
        // A clock set back reads as no time away: it never adds to what is left.
        elapsed = std::max<std::int64_t>(0, NowSeconds() - *then);
    } else {
        engine::Log::Warning("cooldown: unreadable time of the last focus loss; no time counted away");
    }
    // Checked before the cast to int below, which could not hold a larger value.
    if (elapsed > std::numeric_limits<std::int32_t>::max()) {
        DebugLog("Focus IN! Off too too long!");
        Finish();
        return;
    }
    const int away = static_cast<int>(elapsed);
    // With 60 left, 45 seconds away resumes at 15, while 60 or more counts as finished.
    if (away < cooldown) {
        DebugLog("Focus IN! Still have to countdown.");
        SetAndSaveCooldown(cooldown - away);
        if (IsCounting()) StopCountdown();
        BeginCount();
    } else {
        DebugLog("Focus IN! Got the reward!");
        Finish();
        SetAndSaveCooldown(0);
    }
}

void Cooldown::DeletePref() {
    // A running count could write the cooldown key again on its next tick.
    if (IsCounting()) {
        engine::Log::Error("Error");
        return;
    }
    engine::Prefs::Current().DeleteKey(CooldownKey());
    engine::Prefs::Current().DeleteKey(LastTimeKey());
    DebugLog("Deleted pref!");
}
