#pragma once
// The online services the screens reach through the start-up root. Without a root (tests, a run
// without the services) they do nothing.

#include "services/root/MainModule.h"

inline void ShowBannerAd() {
    if (auto* root = Script::KestrinModule::Scripts::MainModule::Instance())
        if (CoreGame::IAdmobService* ads = root->AdmobService()) ads->ShowBannerAd();
}

inline Script::KestrinModule::Scripts::NakamaUserInfo* AccountService() {
    auto* root = Script::KestrinModule::Scripts::MainModule::Instance();
    return root ? root->NakamaUserInfo() : nullptr;
}
