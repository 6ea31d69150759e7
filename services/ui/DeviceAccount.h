#pragma once

#include <memory>

#include "services/server/NakamaUserInfo.h"

namespace CoreGame {

// A fresh account service on the start-up root's device sign-in (the local stand-in without a
// server); null before the root exists. The hub, the change-name popup and the name label read and
// rename through it.
std::shared_ptr<Script::KestrinModule::Scripts::NakamaUserInfo> DeviceAccountInfo();

}  // namespace CoreGame
