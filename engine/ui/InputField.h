#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A one-line text entry. A click focuses it; while focused it takes the typed text of each frame
// (the window's text input, or text injected by tests), Backspace deletes, Return or a click
// elsewhere ends the edit.
class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber, EmailAddress, Alphanumeric };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (in characters, not bytes)
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<> onSelect;  // the field took the focus

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);  // raises onValueChanged when it changes
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // What typing does, for code and tests (the frame's typed text is applied the same way).
    void Type(const std::string& utf8);

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    bool Accepts(char32_t c) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
};

}  // namespace engine::ui
