#pragma once
// The game's own pieces of the screens' scene data, over the UI kit: the camera, the felt, the
// title, and the standard popup (dimmer, centred panel, title, body, primary and secondary button)
// with its open and close clips. Sizes are reference pixels (1080x1920).

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "toolkit/ui/UiKit.h"

namespace engine {
class GameObject;
namespace ui {
struct AnimatorController;
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class PopupAnimation;

namespace scenekit {

// The tall-screen frame's canvas, tagged "Canvas S10", made once and kept across scene loads: its
// first child, the frame (hidden until a layout patch shows it), darkens the strip along the top
// of the screen that tall phones give to their camera.
void EnsureTallScreenFrame();

// The main camera, cleared to the felt's edge colour.
engine::GameObject* MakeCamera();
// Background `index` of the art over the whole parent.
engine::ui::Image* Felt(engine::GameObject* parent, int index = 0);

// The game's title, centred `y` above the middle of the parent: a fan of the four aces over the name.
void AddTitle(engine::GameObject* parent, float y);

// The standard popup, hidden (its object inactive) below `parent`. The open clip scales the panel
// up from 85 % while the popup fades in; the close clip shrinks it a little while it fades out.
struct Popup {
    PopupAnimation* animation = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* body = nullptr;
    engine::ui::Button* primary = nullptr;
    engine::ui::Button* secondary = nullptr;
};
Popup MakePopup(engine::GameObject* parent, const std::string& name, const std::string& title,
                const std::string& body, const std::string& primaryCaption, engine::Color primaryFill,
                const std::string& secondaryCaption);
// The animator states every popup shares: "Hidden", "Open" (clip "PopupOpen"), "Close" ("PopupClose").
std::shared_ptr<const engine::ui::AnimatorController> PopupController();
// A popup's root below `parent`: its PopupAnimation, driven by an animator on PopupController()
// whose clip ends finish the show and the hide, and a dimmer that takes the clicks meant for what
// lies behind. Returns the animation; the root is its object, still active so that the caller
// builds the panel and then hides it.
PopupAnimation* MakePopupRoot(engine::GameObject* parent, const std::string& name);
inline constexpr float kPopupOpenTime = 0.22f;
inline constexpr float kPopupCloseTime = 0.16f;

}  // namespace scenekit
