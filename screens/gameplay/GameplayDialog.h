#pragma once
// The offer shown when no hint or undo is left: the generic dialog with "Watch Video" and
// "Cancel". The video's reward runs `onReward` once; closing the video without it runs nothing.

#include <functional>
#include <string>

namespace Script::KestrinModule::Scripts {
class MainModule;
class MainModuleWrapper;
}

namespace gameplay_dialog {
// Shown through `dialog`; the video comes from the ads of `root`. Nothing without a dialog.
void OfferVideo(Script::KestrinModule::Scripts::MainModuleWrapper* dialog,
                Script::KestrinModule::Scripts::MainModule* root, const std::string& text,
                std::function<void()> onReward);
// Tells the player, at every press, that the game server can't be reached (a count could not be
// read, so the hint or undo did not run): a toast for a few seconds, no dialog to dismiss.
void TellServerUnreachable();
inline constexpr const char* kServerUnreachableText =
    "The game server can't be reached. Hints and undos work again once it can.";
inline constexpr float kNoticeSeconds = 2.5f;
}
