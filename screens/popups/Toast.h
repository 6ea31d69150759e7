#pragma once

// A short message over the home screen (or under a parent the caller gives), closing itself after
// a few seconds. The "Toast" resource hands each toast the screens' navigation, through which it
// finds the home screen's canvas.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/common/ScreenNavigation.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}
class PopupAnimation;

class Toast : public engine::Cloneable<Toast> {
public:
    static constexpr const char* kResource = "Toast";

    // Scene data of the resource: two labels showing the same message, and the popup.
    engine::Ref<engine::ui::Text> BackgroundText;
    engine::Ref<engine::ui::Text> TopText;
    engine::Ref<PopupAnimation> popup;
    std::shared_ptr<ScreenNavigation> navigation;

    // The toast that woke last.
    static Toast* i() { return i_.Get(); }

    void Awake() override;

    // Replaces the toast on show by a new one under the home screen's canvas; closes it after that
    // many real seconds when seconds > 0. Null (logged) without a home canvas or the resource.
    static Toast* Show(std::string_view text, float seconds);
    // The same under `parent` instead of the home screen's canvas (none: the home screen's).
    static Toast* Show(std::string_view text, float seconds, engine::Transform* parent);
    static Toast* ShowShort(std::string_view text, bool ignoreSound = false);
    static Toast* ShowLong(std::string_view text, bool ignoreSound = false);
    static Toast* ShowForever(std::string_view text, bool ignoreSound = false);

    void Init(std::string_view text);
    void Close();

private:
    static inline engine::Ref<Toast> i_;
};
