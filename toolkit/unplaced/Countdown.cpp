/*
 * Runs a coroutine that writes the time left until local midnight to a label and calls the finish
 * callback at the end. The clock is read once, when the component is enabled; after that the count
 * drops by one per one-second wait. The counting_ flag guards against a second start and is
 * cleared on disabling, on a failed start and at the finish.
 */
#include "toolkit/unplaced/Countdown.h"

#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/ui/Text.h"

std::int64_t Countdown::SecondsToMidnight() {
    using namespace std::chrono;
    const engine::Clock::TimePoint now = engine::Clock::Now();
    const engine::DateTime local = engine::Clock::ToLocal(now);
    // The next day's date, then its local midnight as a moment.
    const sys_days tomorrow = sys_days(year_month_day(year(local.year), month(static_cast<unsigned>(local.month)),
                                                      day(static_cast<unsigned>(local.day)))) + days(1);
    // Day arithmetic on sys_days carries over month and year ends: 31 December becomes 1 January.
    const year_month_day ymd(tomorrow);
    engine::DateTime midnight;
    midnight.year = static_cast<int>(ymd.year());
    midnight.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    midnight.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return duration_cast<seconds>(engine::Clock::FromLocal(midnight) - now).count();
}

std::string Countdown::TimeSpanText(std::int64_t seconds) {
    const bool negative = seconds < 0;
    if (negative) seconds = -seconds;
    // 90061 seconds splits into 1 day, 1 hour, 1 minute and 1 second and reads "1.01:01:01".
    const long long d = seconds / 86400, h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    char buf[48];
    if (d > 0) std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", d, h, m, s);
    else std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", negative ? "-" : "", h, m, s);
    return buf;
}

void Countdown::OnEnable() {
    if (!text) text = GetComponent<engine::ui::Text>();
    if (counting_) {
        engine::Log::Error("[COUNTDOWN] Error OnEnable");
        return;
    }
    // Set before the start because Count clears it itself when it finishes.
    counting_ = true;
    if (!StartCoroutine(Count(SecondsToMidnight()))) counting_ = false;
}

void Countdown::OnDisable() {
    if (!counting_) {
        engine::Log::Error("[COUNTDOWN] Error OnDisable");
        return;
    }
    StopAllCoroutines();
    counting_ = false;
}

engine::Routine Countdown::Count(std::int64_t remaining) {
    while (true) {
        if (!text) {
            co_await engine::Until{[this] { return static_cast<bool>(text); }};
            continue;
        }
        // Testing for below zero gives 00:00:00 its own second on the label before the callback
        // runs.
        if (remaining < 0) {
            counting_ = false;
            if (finishedCallback) finishedCallback();
            co_return;
        }
        text->text = TimeSpanText(remaining);
        --remaining;
        co_await engine::Seconds{1.0f};
    }
}
