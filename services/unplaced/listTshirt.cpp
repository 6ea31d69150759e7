/*
 * Shows a random app from a copied list and remembers its package id, which openshop passes on to
 * open the store page. The copy is refreshed on start and on each enable, so changes in
 * InstallAndroid reach it only then.
 */
#include "services/unplaced/listTshirt.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/ui/CorePlayGame.h"
#include "services/unplaced/InstallAndroid.h"

namespace CoreGame {

void listTshirt::Awake() { gameObject().SetActive(false); }

void listTshirt::Start() { TakeList(); }

void listTshirt::OnEnable() { TakeList(); }

void listTshirt::TakeList() {
    // With no source the previous copy is kept.
    if (InstallAndroid* source = InstallAndroid::Instance()) listApp = source->listApp;
}

void listTshirt::openshop() { CorePlayGame::OpenStorePage(url); }

engine::Routine listTshirt::ChangeImage() {
    std::mt19937 rng{std::random_device{}()};
    for (;;) {
        if (!listApp.empty()) {
            // Both bounds are inclusive, hence size() - 1; on an empty list that would wrap
            // around, which the check above prevents.
            std::uniform_int_distribution<size_t> pick(0, listApp.size() - 1);
            const AndroidAppInfo& app = listApp[pick(rng)];
            if (image) image->sprite = app.spriteImage;
            url = app.packageName;
        }
        // Waiting outside the check lets an empty list pause as well, instead of looping without
        // end inside one frame.
        co_await engine::Seconds{3.0f};
    }
}

}  // namespace CoreGame
