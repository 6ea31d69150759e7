/*
 * Queues injected events and turns them, one BeginFrame at a time, into a snapshot of what is
 * held, pressed and released. The Inject calls append to the queue and touch nothing else, so
 * readers see no change until BeginFrame runs. BeginFrame clears the last frame's edges, then
 * applies events in order until the queue is empty or an event must wait. The static readers go
 * through the instance set by SetCurrentInput.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
Input* current = nullptr;
// Answers the static reads while no instance is current: nothing held, no touches, no text.
Input empty;
}  // namespace

namespace detail {
void SetCurrentInput(Input* input) { current = input; }
}  // namespace detail

Input* Input::Current() { return current; }
static const Input& Cur() { return current ? *current : empty; }

int Input::touchCount() { return static_cast<int>(Cur().touches_.size()); }
// An index out of range gives a default Touch (finger 0, Began), which looks like a real one;
// bound the index by touchCount.
Touch Input::GetTouch(int index) {
    const auto& t = Cur().touches_;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return Cur().touches_; }
Vector2 Input::mousePosition() { return Cur().mouse_; }
Vector2 Input::mousePressPosition(int b) { return Cur().MousePressPosition(b); }
bool Input::GetMouseButton(int b) { return Cur().MouseHeld(b); }
bool Input::GetMouseButtonDown(int b) { return Cur().MouseDown(b); }
bool Input::GetMouseButtonUp(int b) { return Cur().MouseUp(b); }
bool Input::GetKey(KeyCode k) { return Cur().KeyHeld(k); }
bool Input::GetKeyDown(KeyCode k) { return Cur().KeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return Cur().KeyUp(k); }
const std::string& Input::inputString() { return Cur().text_; }

void Input::InjectMouseMove(Vector2 p) { queue_.push_back({Kind::MouseMove, 0, TouchPhase::Began, false, p, {}}); }
void Input::InjectMouseDown(int b, Vector2 p) { queue_.push_back({Kind::MouseDown, b, TouchPhase::Began, true, p, {}}); }
void Input::InjectMouseUp(int b, Vector2 p) { queue_.push_back({Kind::MouseUp, b, TouchPhase::Began, false, p, {}}); }
void Input::InjectTouch(int f, TouchPhase ph, Vector2 p) { queue_.push_back({Kind::Touch, f, ph, false, p, {}}); }
void Input::InjectKey(KeyCode k, bool down) {
    queue_.push_back({Kind::Key, static_cast<int>(k), TouchPhase::Began, down, {}, {}});
}
void Input::InjectText(std::string text) {
    queue_.push_back({Kind::Text, 0, TouchPhase::Began, false, {}, std::move(text)});
}

// Held buttons, keys and fingers vanish without an up edge or an Ended phase. The mouse position
// stays.
void Input::Reset() {
    queue_.clear();
    touches_.clear();
    for (int i = 0; i < 3; ++i) held_[i] = down_[i] = up_[i] = false;
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
}

void Input::BeginFrame() {
    // Last frame's ended fingers leave; the rest stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    changedFingers_.clear();
    changedKeys_.clear();
    bool mouseChanged = false;
    // Taken before the loop drains the queue, so a frame that saw nothing but a mouse move still
    // counts as active.
    tookEvents_ = !queue_.empty();

    while (!queue_.empty()) {
        // A break below consumes this event; a return leaves it at the front, with all behind it,
        // so order is kept across frames.
        Event& e = queue_.front();
        switch (e.kind) {
            case Kind::MouseMove:
                mouse_ = e.position;
                break;
            case Kind::MouseDown:
            case Kind::MouseUp: {
                if (!Valid(e.id)) break;
                // One flag serves all three buttons: pressing 0 and 1 together shows 0 down in
                // this frame and 1 in the next.
                if (mouseChanged) return;  // the rest waits for the next frame
                mouse_ = e.position;
                // A repeated press still moves the pointer, but does not use up the frame's one
                // change.
                if (held_[e.id] == e.down) break;  // no change
                mouseChanged = true;
                held_[e.id] = e.down;
                (e.down ? down_ : up_)[e.id] = true;
                if (e.down) press_[e.id] = e.position;
                break;
            }
            case Kind::Touch: {
                if (std::find(changedFingers_.begin(), changedFingers_.end(), e.id) != changedFingers_.end()) return;
                changedFingers_.push_back(e.id);
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
                // An unknown finger is added with whatever phase the event has, even Moved or
                // Ended. Began on a known finger restarts it in place with no delta.
                if (e.phase == TouchPhase::Began || it == touches_.end()) {
                    if (it != touches_.end()) {
                        it->phase = TouchPhase::Began;
                        it->deltaPosition = {};
                        it->position = e.position;
                    } else {
                        touches_.push_back({e.id, e.position, {}, e.phase});
                    }
                } else {
                    it->deltaPosition = e.position - it->position;
                    it->position = e.position;
                    it->phase = e.phase;
                }
                break;
            }
            case Kind::Key: {
                if (std::find(changedKeys_.begin(), changedKeys_.end(), e.id) != changedKeys_.end()) return;
                bool held = keysHeld_.count(e.id) != 0;
                // Repeats of a held key are dropped before being noted as a change, so a release
                // queued behind one can still land in this frame.
                if (held == e.down) break;
                changedKeys_.push_back(e.id);
                if (e.down) {
                    keysHeld_.insert(e.id);
                    keysDown_.insert(e.id);
                } else {
                    keysHeld_.erase(e.id);
                    keysUp_.insert(e.id);
                }
                break;
            }
            case Kind::Text:
                text_ += e.text;
                break;
        }
        queue_.pop_front();
    }
}

// The queue is still filled after BeginFrame when an event had to wait.
bool Input::Active() const {
    return tookEvents_ || !queue_.empty() || !touches_.empty() || held_[0] || held_[1] || held_[2] ||
           !keysHeld_.empty();
}

}  // namespace engine
