#pragma once
// Frames run in real time until something holds, so replies from a server's own thread arrive.

#include <chrono>

namespace testsupport {

// Runs `frame` until `done` holds; false when `seconds` of real time pass first.
template <class Done, class Frame>
bool UntilInRealTime(Done&& done, Frame&& frame, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
    }
    return true;
}

}  // namespace testsupport
