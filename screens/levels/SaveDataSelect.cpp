#include "screens/levels/SaveDataSelect.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "screens/levels/LevelStageManager.h"

using engine::Prefs;

namespace {
std::string StarKey(int p, int l) { return "stage" + std::to_string(p) + "lv" + std::to_string(l); }
}  // namespace

void SaveDataSelect::Awake() {
    Singleton<SaveDataSelect>::Awake();
    LoadDataAsset();
}

void SaveDataSelect::OnApplicationQuit() {
    engine::Log::Info("quit");
    SavaDataAsset();
}

void SaveDataSelect::OnApplicationFocus(bool focus) {
    engine::Log::Info(focus ? "True" : "False");
    if (!focus) SavaDataAsset();
}

void SaveDataSelect::OnApplicationPause(bool pause) {
    engine::Log::Info("pause");
    if (pause) SavaDataAsset();
}

void SaveDataSelect::LoadDataAsset() {
    LevelStageManager* manager = LevelStageManager::Instance();
    if (!manager || !manager->levelData) {
        engine::Log::Error("SaveDataSelect: no level data to load the progress into");
        return;
    }
    LevelData& data = *manager->levelData;
    const Prefs& prefs = Prefs::Current();
    // Stored numbers are checked against the level data: a damaged or edited file must not make
    // later sums overflow or address levels that do not exist.
    data.currentlv = prefs.GetIntInRange("currentlv", 1, 1, data.MaxProgress());
    data.TotalLvUnlock = prefs.GetIntInRange("totalunlock", 1, 1, data.MaxProgress());
    data.modegame = prefs.GetIntInRange("modegame", 0, 0, 1);
    for (int p = 0; p < data.PageCount(); ++p) {
        auto& cells = data.listLevelData[p].listLevelInPage;
        for (size_t l = 0; l < cells.size(); ++l)
            // A count above 3 unlocks and shows no star; only a negative one is nonsense.
            cells[l].star = prefs.GetIntInRange(StarKey(p, static_cast<int>(l)), 0, 0, std::numeric_limits<int32_t>::max());
    }
}

void SaveDataSelect::SavaDataAsset() {
    LevelStageManager* manager = LevelStageManager::Instance();
    if (!manager || !manager->levelData) return;
    const LevelData& data = *manager->levelData;
    Prefs& prefs = Prefs::Current();
    prefs.SetInt("currentlv", data.currentlv);
    prefs.SetInt("totalunlock", data.TotalLvUnlock);
    prefs.SetInt("currentPageSelect", manager->currentPageSelect);
    prefs.SetInt("cureentLevelSelect", manager->cureentLevelSelect());
    prefs.SetInt("modegame", data.modegame);
    for (int p = 0; p < data.PageCount(); ++p) {
        const auto& cells = data.listLevelData[p].listLevelInPage;
        for (size_t l = 0; l < cells.size(); ++l) prefs.SetInt(StarKey(p, static_cast<int>(l)), cells[l].star);
    }
    // The store keeps nothing across a restart until it is saved.
    prefs.Save();
}
