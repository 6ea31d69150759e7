#pragma once
// Keeps the stage progress of LevelStageManager's level data in the preferences: read when this
// component wakes, written when the app is paused, loses focus or quits.

#include "toolkit/base/Singleton.h"

class SaveDataSelect : public engine::Cloneable<SaveDataSelect, Singleton<SaveDataSelect>> {
public:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

    void LoadDataAsset();
    void SavaDataAsset();
};
