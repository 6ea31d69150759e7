#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "services/server/NakamaUserInfo.h"

namespace CoreGame {

// A fresh account service on the start-up root's device sign-in (the local stand-in without a
// server); null before the root exists. The hub, the change-name popup and the name label read and
// rename through it.
std::shared_ptr<Script::KestrinModule::Scripts::NakamaUserInfo> DeviceAccountInfo();
// The device account read through a fresh service; null, logged under `who`, when there is no
// account or the read fails.
engine::Task<std::shared_ptr<Script::KestrinModule::Scripts::UserInfo>> ReadDeviceAccount(std::string who);

}  // namespace CoreGame
