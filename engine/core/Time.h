#pragma once

#include <cstdint>

namespace engine {

// The frame clock of the running App.
class Time {
public:
    static float deltaTime();          // scaled step of this frame (fixed step inside FixedUpdate)
    static float unscaledDeltaTime();  // real step of this frame
    static float time();               // scaled seconds since start
    static double timeAsDouble();
    static float unscaledTime();       // real seconds since start
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static bool inFixedTimeStep();

private:
    friend class App;
    static void Reset();
    static void BeginFrame(float realDt);
};

}  // namespace engine
