#pragma once
// What the layout patches share: the run-wide tall-screen flag, the frame's top offset, the
// screen's aspect ratio and the tall-screen frame. Each patch adjusts its screen once, when it wakes.

namespace engine {
class GameObject;
}

class FitReso {
public:
    static constexpr int SAMSUNG_S10_HEIGHT = 98;  // layout units the frame takes off the top
    static inline bool IS_SAMSUNG_S10 = false;     // once set, set for the rest of the run

    // Ratios the patches compare with, as 32-bit floats; 18/37 is matched exactly.
    static constexpr float kTall = 0.47f;
    static constexpr float kFrame = 0.48f;
    static constexpr float kLoadingFrame = 0.5f;
    static constexpr float kNarrow = 0.54f;
    static constexpr float kReference = 0.5625f;
    static constexpr float k18by37 = 18.0f / 37.0f;

    // Window width over height (in portrait below 1; smaller is taller).
    static float AspectRatio();
    // The tall-screen frame: the first child of the object tagged "Canvas S10"; null when none.
    static engine::GameObject* Frame();
    static void SetFrame(bool on);
};
