#pragma once

// Stateless helpers shared by the table and the screens: the card shuffle, hex colours and the
// start of the week. MonoHelper is a namespace so the timed-routine helpers can join it elsewhere.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"

namespace MonoHelper {

// One random byte per call. The default is the cryptographic generator; tests pass a script.
using ByteSource = std::function<std::uint8_t()>;
std::uint8_t CryptoByte();

// Fisher-Yates from the end. Lists of up to 255 elements draw one byte per step and reject bytes
// >= n * (255 / n), so the same bytes always give the same order. Longer lists (which a single
// byte cannot index) draw eight bytes per step instead of spinning for ever on rejected bytes.
template <class List>
void ShuffleList(List&& list, const ByteSource& nextByte = ByteSource(CryptoByte)) {
    std::size_t n = std::size(list);
    while (n > 1) {
        std::size_t k;
        if (n <= 255) {
            const std::size_t limit = n * (255 / n);
            std::size_t b;
            do b = nextByte();
            while (b >= limit);
            k = b % n;
        } else {
            const std::uint64_t limit = n * (UINT64_MAX / n);
            std::uint64_t v;
            do {
                v = 0;
                for (int i = 0; i < 8; ++i) v = (v << 8) | nextByte();
            } while (v >= limit);
            k = static_cast<std::size_t>(v % n);
        }
        --n;
        using std::swap;
        swap(list[k], list[n]);
    }
}

// "RRGGBB" or "RRGGBBAA"; every "0x" and then every "#" is removed first and characters past the
// used pairs are ignored. Text shorter than six characters or with a non-hex digit in a used pair
// gives opaque white: the callers pass constants, and a bad one must not bring the game down.
engine::Color HexToColor(std::string_view hex);

// Today's local date; FirstDateOfWeek reads today through the source given, for tests.
using TodaySource = std::function<std::chrono::year_month_day()>;
std::chrono::year_month_day LocalToday();

// The Monday of the current week (weeks begin on Monday; a Sunday belongs to the week before).
std::chrono::year_month_day FirstDateOfWeek(const TodaySource& today = TodaySource(LocalToday));

}  // namespace MonoHelper
