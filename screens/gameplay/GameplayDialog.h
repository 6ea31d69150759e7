#pragma once
// The offer shown when no hint or undo is left: the generic dialog with "Watch Video" and
// "Cancel". The video's reward runs `onReward` once; closing the video without it runs nothing.

#include <functional>
#include <string>

namespace gameplay_dialog {
void OfferVideo(const std::string& text, std::function<void()> onReward);
}
