#pragma once
// The player's local profile: the themes in use (plain indices into the sprite catalogue
// AllCardAndBg), the stage being played, a copy of the saved game, the unlocked decks and tables
// and stars by level. It lives in memory as one record, loaded on first use, and on disk as
// "userprofile" (indented UTF-8 JSON) in the data folder, written when the app is paused, loses
// focus or quits and when the component goes; a failed write is retried every 2 s.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "screens/common/ScreenNavigation.h"

// The file's keys are these names, in this order.
struct UserDataModel {
    int32_t inUseTable = 0;       // card-face set in use
    int32_t inUseDeck = 0;        // card back in use
    int32_t InUseBackground = 0;  // background in use
    int32_t currentPlayingStage = 0;  // page * 20 + level, -1 while a classic or daily game is played
    std::string gameplayData;         // a copy of the saved game; nothing reads it back
    std::vector<int32_t> unlockedDecksList{1};
    std::vector<int32_t> unlockedTablesList{1};
    std::vector<int32_t> starByLevelList;

    friend bool operator==(const UserDataModel&, const UserDataModel&) = default;
};

// The indented JSON form, keys in the order above.
std::string ToJson(const UserDataModel& record);
// None when the text is not a JSON object. A key that is missing, or holds a value of the wrong
// type, gives that field's default; `wrongFields` collects the names of the latter.
std::optional<UserDataModel> FromJson(const std::string& text, std::vector<std::string>* wrongFields = nullptr);

class UserProfile : public engine::Cloneable<UserProfile> {
public:
    // Absent until the first load.
    std::optional<UserDataModel> data;
    bool isInit = false;
    // The home screen, handed in by the scene builder: a new star refreshes its stage count.
    std::shared_ptr<ScreenNavigation> navigation;

    UserProfile() = default;
    // A copy keeps the record, not the pending retry.
    UserProfile(const UserProfile& o)
        : engine::Cloneable<UserProfile>(o), data(o.data), isInit(o.isInit), navigation(o.navigation) {}

    // The getters load the record on first use too (the table reads them through const handles).
    // Setters store only a changed value, then call OnUserProfileChanged; none writes the file.
    int32_t InUseCardFace() const;
    void SetInUseCardFace(int32_t v);
    int32_t InUseCardback() const;
    void SetInUseCardback(int32_t v);
    int32_t InUseBackground() const;
    void SetInUseBackground(int32_t v);
    int32_t CurrentPlayingStage() const;
    void SetCurrentPlayingStage(int32_t v);
    const std::string& GameplayData() const;
    void SetGameplayData(const std::string& v);
    void NotSetInUseWhenUnlockDeck(bool v) { notSetInUseWhenUnlockDeck = v; }

    // true empties the copy of the saved game; false takes the saved game ("SGP") as it stands.
    void SaveGamePlayData(bool focus);

    bool IsUnlockedDeck(int32_t uniqueID);
    bool IsUnlockedTable(int32_t uniqueID);
    void AddUnlockedDeck(int32_t uniqueID);
    void AddUnlockedTable(int32_t uniqueID);
    int NumberUnlockedDecks();
    int NumberUnlockedTables();

    // Appends, then refreshes the home screen's stage count.
    void SetStarByLevelList(int32_t star);
    // Raises the entry at `index` to `star` when the list has one there (best stars kept).
    void UpdateStarByLevelList(int index, int32_t star);
    const std::vector<int32_t>& GetStarByLevelList();
    // The list length minus one (-1 for an empty list).
    int GetCurrentStage();

    std::string GetJson();
    void CheckInit();
    std::string GetLocalFilePath() const;
    void OnUserProfileChanged(const std::string& variable);

    // Writes the file; on failure starts the 2 s retry unless one is pending. True when written.
    // A file that is there but could not be read is not written over: each save reads it again
    // first, and once it reads, the changes made meanwhile are laid over it.
    bool SaveToLocal();
    void LoadLocalProfileOrCreateNewIfNotExist();
    // Takes the record from the file's text; damaged text is kept aside and the default taken.
    void LoadLocalUserData(const std::string& text);
    bool ReadBlocked() const { return readBlocked; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Seconds between two tries of a write the disk refused.
    static constexpr float kRetrySeconds = 2.0f;
    // A larger profile is not ours: it is kept aside like a damaged one.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

private:
    UserDataModel& Data();
    // The lazy load from a reader: a component is never itself a const object.
    UserDataModel& Data() const { return const_cast<UserProfile*>(this)->Data(); }
    void SetInt(int32_t UserDataModel::*field, int32_t v, const char* name);
    // A saving point: the profile file, and the preference store with the level progress in it.
    void SaveAll();
    engine::Routine RetrySave();
    void ScheduleRetry();
    // Sets a damaged file aside (see engine::Files::KeepAside) and starts from the default record.
    void SetAside(const std::string& why);
    // Keeps a copy of a file some of whose fields were of the wrong type and read as defaults.
    void KeepCopyAside(const std::string& text);
    // Reads the file again while it could not be read; true when it is no longer in the way.
    bool ReadAgain();

    engine::Coroutine retry;
    bool notSetInUseWhenUnlockDeck = false;
    bool readBlocked = false;
};
