/*
 * Edits one line of UTF-8 text while the field has the focus and mirrors it into a text component.
 * Update feeds typed input to Type, which filters by content type; SetText replaces the whole
 * value and drops just control characters and what exceeds the limit. Both raise onValueChanged
 * only if the text differs. ActivateInputField begins an edit and DeactivateInputField ends it,
 * and Refresh derives what is displayed from the text and the focus.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {

// Splits UTF-8 into code points; malformed bytes are dropped.
std::vector<std::pair<char32_t, std::string>> CodePoints(const std::string& s) {
    std::vector<std::pair<char32_t, std::string>> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray
        // continuation byte gives 0 and is skipped.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for n = 2 the mask is 0x1F, so C3 A9 becomes (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) out.push_back({cp, s.substr(i, n)});
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still found.
        i += ok ? n : 1;
    }
    return out;
}

size_t CountCodePoints(const std::string& s) { return CodePoints(s).size(); }

void PopCodePoint(std::string& s) {
    // Removes continuation bytes up to and including the lead byte, so a character of several
    // bytes goes as a whole. Empty text stays empty.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
        case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::EmailAddress: return c < 0x80 && c != ' ';
        default: return true;
    }
}

void InputField::SetText(const std::string& value) {
    std::string filtered;
    size_t count = 0;
    for (auto& [cp, bytes] : CodePoints(value)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (cp < 0x20 || cp == 0x7F) continue;
        filtered += bytes;
        ++count;
    }
    if (filtered == text_) {
        Refresh();
        return;
    }
    text_ = std::move(filtered);
    // The display is updated before the event, so listeners see the new text on screen state as
    // well.
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
    std::string next = text_;
    for (auto& [cp, bytes] : CodePoints(utf8)) {
        // Must come before Accepts, which rejects control characters. Edits go to a copy, so a
        // batch of input raises one event at most.
        if (cp == '\b') {
            PopCodePoint(next);
            continue;
        }
        if (!Accepts(cp)) continue;
        if (characterLimit > 0 && CountCodePoints(next) >= static_cast<size_t>(characterLimit)) break;
        next += bytes;
    }
    if (next != text_) {
        text_ = std::move(next);
        onValueChanged.Invoke(text_);
    }
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusedThisFrame_ = true;
    Refresh();
    onSelect.Invoke();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at once and
    // onEndEdit is not raised twice.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDisable() {
    // Ends a running edit first, so disabling the field still raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) {
        Refresh();
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (Input* in = Input::Current()) {
        if (!in->Text().empty()) Type(in->Text());
        if (in->KeyDown(KeyCode::Backspace)) Type("\b");
        if (in->KeyDown(KeyCode::Return)) {
            DeactivateInputField();
            return;
        }
        // A press anywhere else ends the edit (not the press that focused it).
        bool pressed = in->MouseDown(0);
        for (const Touch& t : in->Touches()) pressed = pressed || t.phase == TouchPhase::Began;
        if (pressed && !focusedThisFrame_) {
            GameObject* hit = nullptr;
            if (auto* es = EventSystem::Current()) {
                // A touch that began this frame replaces the mouse position; with several, the
                // last in the list counts.
                Vector2 p = in->MousePosition();
                for (const Touch& t : in->Touches())
                    if (t.phase == TouchPhase::Began) p = t.position;
                hit = es->Raycast(p);
            }
            bool inside = false;
            // The hit may be a child, such as the text, so its parents are searched for this
            // field. No hit at all counts as outside.
            for (GameObject* g = hit; g; g = g->parentObject()) inside = inside || g == &gameObject();
            if (!inside) DeactivateInputField();
        }
    }
    // Cleared at the end of the pass, so just the first update after focusing ignores a press.
    focusedThisFrame_ = false;
    Refresh();
}

void InputField::Refresh() {
    // Hiding goes through the tint's alpha, which leaves the placeholder's own colour alone.
    if (placeholder) placeholder->stateTint.a = text_.empty() && !focused_ ? 1.0f : 0.0f;
    if (!textComponent) return;
    std::string shown = text_;
    // One star per character, not per byte: a two-byte letter and a digit show 2 stars.
    if (contentType == ContentType::Password) shown.assign(CountCodePoints(text_), '*');
    // A caret blinks at the end while focused.
    if (focused_ && static_cast<int>(Time::unscaledTime() * 2.0f) % 2 == 0) shown += "|";
    textComponent->text = shown;
}

}  // namespace engine::ui
