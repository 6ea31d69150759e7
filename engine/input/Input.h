#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // window pixels, origin at the lower-left corner, y up
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads; Escape is the back key.
enum class KeyCode : int {
    None = 0,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    Keypad0,
};

// The frame's input snapshot. Events are injected (by tests or the window's event source) and take
// effect at the next frame's input step. At most one change of the mouse button, of each finger and
// of each key per frame: a press and release injected together arrive over two frames.
// Positions are window pixels with the origin at the lower-left corner and y up.
class Input {
public:
    // Reads of the current App's snapshot.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static Vector2 mousePosition();
    // Where the button went down this frame: the pointer may have moved on since, within the
    // same frame. The current position when it did not go down.
    static Vector2 mousePressPosition(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();  // text typed this frame (UTF-8)
    static Input* Current();

    // Injection.
    void InjectMouseMove(Vector2 position);
    void InjectMouseDown(int button, Vector2 position);
    void InjectMouseUp(int button, Vector2 position);
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    void InjectKey(KeyCode key, bool down);
    void InjectText(std::string text);
    // Drops everything held and queued (window lost focus).
    void Reset();

    // Frame step 1.
    void BeginFrame();
    // True when this frame's snapshot took an event, more wait in the queue, or a button, finger
    // or key is held: the idle loop keeps running frames then.
    bool Active() const;

    // Snapshot of this instance.
    const std::vector<Touch>& Touches() const { return touches_; }
    Vector2 MousePosition() const { return mouse_; }
    Vector2 MousePressPosition(int button) const { return MouseDown(button) ? press_[button] : mouse_; }
    bool MouseHeld(int button) const { return Valid(button) && held_[button]; }
    bool MouseDown(int button) const { return Valid(button) && down_[button]; }
    bool MouseUp(int button) const { return Valid(button) && up_[button]; }
    bool KeyHeld(KeyCode k) const { return keysHeld_.count(static_cast<int>(k)) != 0; }
    bool KeyDown(KeyCode k) const { return keysDown_.count(static_cast<int>(k)) != 0; }
    bool KeyUp(KeyCode k) const { return keysUp_.count(static_cast<int>(k)) != 0; }
    const std::string& Text() const { return text_; }

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    enum class Kind : uint8_t { MouseMove, MouseDown, MouseUp, Touch, Key, Text };
    struct Event {
        Kind kind;
        int id = 0;  // button, finger or key
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        Vector2 position;
        std::string text;
    };

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    Vector2 mouse_;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    Vector2 press_[3];
    std::unordered_set<int> keysHeld_, keysDown_, keysUp_;
    std::string text_;
    std::vector<int> changedFingers_;
    std::vector<int> changedKeys_;
    bool tookEvents_ = false;
};

}  // namespace engine
