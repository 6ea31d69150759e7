/*
 * Picks the account service behind the device's sign-in and reads the user from it, turning a
 * failed read into a warning and null. DeviceAccountInfo chooses between server and local service
 * anew on each call, so ReadDeviceAccount works with the sign-in as it stands at that moment.
 */
#include "services/ui/DeviceAccount.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "services/root/MainModule.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::NakamaUserInfo;
using Script::KestrinModule::Scripts::UserInfo;

std::shared_ptr<NakamaUserInfo> DeviceAccountInfo() {
    MainModule* root = MainModule::Instance();
    if (!root) return nullptr;
    if (root->NakamaAuthentication() && root->NakamaClient())
        return std::make_shared<NakamaUserInfo>(root->NakamaAuthentication(), *root->NakamaClient());
    // No server: the root's own stand-in, which lives for the whole run.
    NakamaUserInfo* local = root->NakamaUserInfo();
    // An aliasing pointer with an empty owner: dropping the last copy deletes nothing, so the root
    // keeps its object, yet the pointer tests true.
    return local ? std::shared_ptr<NakamaUserInfo>(std::shared_ptr<void>{}, local) : nullptr;
}

// `who` is held by value, as the warnings need it after the await.
engine::Task<std::shared_ptr<UserInfo>> ReadDeviceAccount(std::string who) {
    std::shared_ptr<NakamaUserInfo> account = DeviceAccountInfo();
    std::shared_ptr<UserInfo> user;
    try {
        if (account) user = co_await account->GetUserInfo();
    } catch (const std::exception& e) {
        engine::Log::Warning(who + ": account read failed: " + e.what());
        co_return nullptr;
    }
    if (!user) engine::Log::Warning(who + ": no account to show");
    co_return user;
}

}  // namespace CoreGame
