#pragma once

// The promo banner over the HTTP promoted-apps list; it switches itself off when it wakes.
// Nothing in the game uses it yet.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/unplaced/AndroidAppInfo.h"

namespace engine::ui {
class Image;
}

namespace CoreGame {

// A promo banner of the HTTP app list: it switches itself off as it wakes, so no screen shows it.
class listTshirt : public engine::Cloneable<listTshirt> {
public:
    engine::Ref<engine::ui::Image> image;
    std::vector<AndroidAppInfo> listApp;
    std::string url;  // the package id of the app shown

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Opens the store page of the app shown.
    void openshop();
    // Every 3 s a random app of the list; nothing starts it.
    engine::Routine ChangeImage();

private:
    void TakeList();
};

}  // namespace CoreGame
