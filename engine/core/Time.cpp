/*
 * Keeps one global clock that BeginFrame advances once per call and the getters read. Scaled and
 * real time run side by side from the same real step.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    // Totals are doubles because small steps vanish in a large float: near 262144 seconds
    // neighbouring floats lie about 0.03 apart, more than a 0.016 step.
    double time = 0.0;
    double realtime = 0.0;
    float dt = 0.0f;
    float realDt = 0.0f;
    float scale = 1.0f;
    float fixedDt = 0.02f;
    int64_t frame = 0;
    bool inFixed = false;
};
Clock g_clock;
}  // namespace

namespace detail {
void SetInFixedStep(bool on) { g_clock.inFixed = on; }
}  // namespace detail

float Time::deltaTime() { return g_clock.inFixed ? g_clock.fixedDt : g_clock.dt; }
float Time::unscaledDeltaTime() { return g_clock.realDt; }
float Time::time() { return static_cast<float>(g_clock.time); }
double Time::timeAsDouble() { return g_clock.time; }
float Time::unscaledTime() { return static_cast<float>(g_clock.realtime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_clock.realtime); }
double Time::realtimeAsDouble() { return g_clock.realtime; }
float Time::timeScale() { return g_clock.scale; }
void Time::SetTimeScale(float scale) { g_clock.scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return g_clock.frame; }
float Time::fixedDeltaTime() { return g_clock.fixedDt; }
void Time::SetFixedDeltaTime(float step) { g_clock.fixedDt = std::max(0.0001f, step); }
bool Time::inFixedTimeStep() { return g_clock.inFixed; }

// Also puts the time scale and fixed step back to their defaults.
void Time::Reset() { g_clock = Clock{}; }

void Time::BeginFrame(float realDt) {
    realDt = std::max(0.0f, realDt);
    g_clock.realDt = realDt;
    // A step of 0.016 at scale 0.5 gives 0.008. At scale 0 scaled time stands still while real
    // time and the frame count go on.
    g_clock.dt = realDt * g_clock.scale;
    g_clock.time += g_clock.dt;
    g_clock.realtime += realDt;
    ++g_clock.frame;
}

}  // namespace engine
