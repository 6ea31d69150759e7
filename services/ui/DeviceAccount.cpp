#include "services/ui/DeviceAccount.h"

#include "services/server/MainModule.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::NakamaUserInfo;

std::shared_ptr<NakamaUserInfo> DeviceAccountInfo() {
    MainModule* root = MainModule::Instance();
    if (!root) return nullptr;
    if (root->NakamaAuthentication() && root->NakamaClient())
        return std::make_shared<NakamaUserInfo>(root->NakamaAuthentication(), *root->NakamaClient());
    // No server: the root's own stand-in, which lives for the whole run.
    NakamaUserInfo* local = root->NakamaUserInfo();
    return local ? std::shared_ptr<NakamaUserInfo>(std::shared_ptr<void>{}, local) : nullptr;
}

}  // namespace CoreGame
