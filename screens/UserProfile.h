#pragma once
// The player's profile: for now the three themes in use, plain indices into the sprite
// catalogue (AllCardAndBg). The file behind it comes with the profile screen.

#include <cstdint>

#include "engine/core/Component.h"

struct UserDataModel {
    int32_t inUseTable = 0;      // card-face set in use
    int32_t inUseDeck = 0;       // card back in use
    int32_t InUseBackground = 0; // background in use
};

class UserProfile : public engine::Cloneable<UserProfile> {
public:
    UserDataModel data;

    int32_t InUseCardFace() const { return data.inUseTable; }
    int32_t InUseCardback() const { return data.inUseDeck; }
    int32_t InUseBackground() const { return data.InUseBackground; }
    void SetInUseCardFace(int32_t v) { data.inUseTable = v; }
    void SetInUseCardback(int32_t v) { data.inUseDeck = v; }
    void SetInUseBackground(int32_t v) { data.InUseBackground = v; }

    // Registers the profile in the instance registry.
    void Awake() override;
};
