#pragma once
// The back key's routing in the scene data: which detector each screen, panel and popup carries,
// with what order, and what the key does there. Screens lie lowest, gameplay over home (its
// detector lives on the felt, which is active only while a game shows), full-screen panels over
// the screens, popups over everything; among popups the one opened last takes the key.

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "toolkit/layout/EscapeWhileShown.h"

class PopupAnimation;
namespace engine {
class GameObject;
}

namespace scenekit {

inline constexpr int kHomeBackOrder = back_order::kHome;
inline constexpr int kGameplayBackOrder = back_order::kGameplay;
inline constexpr int kPanelBackOrder = back_order::kPanel;
inline constexpr int kPopupBackOrder = back_order::kPopup;

// The object's detector (added with `order` when it has none), its action replaced by `action`.
EscapeDetector* BackKey(engine::GameObject* object, int order, std::function<void()> action);
// A popup's detector: on while the popup shows, off from the moment it starts to hide.
EscapeDetector* PopupBackKey(PopupAnimation* popup, std::function<void()> action);
// A panel shown through its canvas group: its detector is on while the group shows.
EscapeDetector* PanelBackKey(engine::GameObject* object, engine::ui::CanvasGroup* group, int order,
                             std::function<void()> action);

// While a full-screen ad shows, the back key is its: it closes the ad once its close button shows
// and does nothing during the countdown, so nothing under the ad answers. Installed once per run.
void InstallAdBackKey();

}  // namespace scenekit
