/*
 * Keeps the player's profile in memory and stores it as one JSON file. The first use of Data or
 * SaveToLocal loads the file through CheckInit; after that, getters and setters work on memory
 * alone. SaveToLocal writes the file, called on pause, lost focus, quit, destruction and by a
 * timed retry. A file that cannot be used is kept aside before a new one replaces it. While
 * readBlocked is set, a save must first get through ReadAgain, which merges the stored profile
 * with this session's changes.
 */
#include "screens/profile/UserProfile.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/SaveStatus.h"
#include "table/SolitairePref.h"
#include "toolkit/FileUtilities.h"
#include "toolkit/base/Locator.h"

namespace {

constexpr const char* kFileName = "userprofile";

using Json = nlohmann::ordered_json;

// Accepts whole numbers that fit 32 bits and leaves `out` alone otherwise: 3000000000 is too
// large, and 3.0 is refused as a floating-point value.
bool ReadInt(const Json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are checked in their own type. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadList(const Json& j, std::vector<int32_t>& out) {
    if (!j.is_array()) return false;
    // Filled separately, so one bad element rejects the whole list and `out` keeps what it had.
    std::vector<int32_t> list;
    list.reserve(j.size());
    for (const Json& e : j) {
        int32_t v = 0;
        if (!ReadInt(e, v)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

}  // namespace

std::string ToJson(const UserDataModel& r) {
    Json j;
    j["inUseTable"] = r.inUseTable;
    j["inUseDeck"] = r.inUseDeck;
    j["InUseBackground"] = r.InUseBackground;
    j["currentPlayingStage"] = r.currentPlayingStage;
    j["gameplayData"] = r.gameplayData;
    j["unlockedDecksList"] = r.unlockedDecksList;
    j["unlockedTablesList"] = r.unlockedTablesList;
    j["starByLevelList"] = r.starByLevelList;
    // Text that is not valid UTF-8 (a damaged saved game) is written with replacement characters
    // rather than refused, so the rest of the profile is still saved.
    return j.dump(4, ' ', false, Json::error_handler_t::replace);
}

// Returns nothing when the text is not a JSON object. A field of the wrong type does not fail the
// record: it keeps its default and its key goes into `wrongFields`, if given. Unknown keys are
// ignored and so are gone after the next save.
std::optional<UserDataModel> FromJson(const std::string& text, std::vector<std::string>* wrongFields) {
    // With false as the third argument, bad text gives a discarded value instead of an exception.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    UserDataModel r;
    auto field = [&](const char* key, auto&& read) {
        auto it = j.find(key);
        if (it == j.end()) return;  // a missing key keeps the default
        if (!read(*it) && wrongFields) wrongFields->push_back(key);
    };
    auto intField = [&](const char* key, int32_t& out) {
        field(key, [&](const Json& v) {
            int32_t parsed = 0;
            if (!ReadInt(v, parsed)) return false;
            out = parsed;
            return true;
        });
    };
    auto listField = [&](const char* key, std::vector<int32_t>& out) {
        field(key, [&](const Json& v) { return ReadList(v, out); });
    };
    intField("inUseTable", r.inUseTable);
    intField("inUseDeck", r.inUseDeck);
    intField("InUseBackground", r.InUseBackground);
    intField("currentPlayingStage", r.currentPlayingStage);
    field("gameplayData", [&](const Json& v) {
        if (!v.is_string()) return false;
        r.gameplayData = v.get<std::string>();
        return true;
    });
    listField("unlockedDecksList", r.unlockedDecksList);
    listField("unlockedTablesList", r.unlockedTablesList);
    listField("starByLevelList", r.starByLevelList);
    return r;
}

void UserProfile::Awake() { CoreGame::Locator<UserProfile>::Set(this); }

UserDataModel& UserProfile::Data() {
    CheckInit();
    return *data;
}

void UserProfile::CheckInit() {
    if (isInit) return;
    // Set before loading, because a missing file makes the load call SaveToLocal, which calls
    // CheckInit again; set afterwards, the two would call each other without end.
    isInit = true;
    LoadLocalProfileOrCreateNewIfNotExist();
}

std::string UserProfile::GetLocalFilePath() const { return FileUtilities::GetWritablePath(kFileName); }

// Each outcome must leave `data` filled, since Data and SaveToLocal dereference it without a
// check.
void UserProfile::LoadLocalProfileOrCreateNewIfNotExist() {
    const engine::ReadResult read = engine::Files::ReadUpTo(GetLocalFilePath(), kMaxFileBytes);
    switch (read.status) {
        case engine::ReadStatus::Missing:
            data = UserDataModel{};
            SaveToLocal();
            return;
        case engine::ReadStatus::Unreadable:
            engine::Log::Error("userprofile cannot be read (" + read.error +
                               "); playing on with a new profile in memory, not writing over the file, trying again at every save");
            engine::SaveStatus::ReportUnreadable(GetLocalFilePath(), true);
            // The file may still hold a good profile, so saves are held back until it can be read.
            readBlocked = true;
            data = UserDataModel{};
            return;
        case engine::ReadStatus::TooLarge:
            engine::Log::Error("Error");
            SetAside("is larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return;
        case engine::ReadStatus::Ok:
            LoadLocalUserData(read.bytes);
            return;
    }
}

void UserProfile::LoadLocalUserData(const std::string& text) {
    std::vector<std::string> wrong;
    // An empty file counts as damaged, not as missing, and is therefore kept aside.
    std::optional<UserDataModel> parsed = !text.empty() ? FromJson(text, &wrong) : std::nullopt;
    if (!parsed) {
        engine::Log::Error("Error");
        SetAside(text.empty() ? "is empty" : "is not a profile record");
        return;
    }
    for (const std::string& key : wrong) engine::Log::Warning("userprofile: \"" + key + "\" has the wrong type; its default is used");
    if (!wrong.empty()) KeepCopyAside(text);
    data = std::move(*parsed);
}

// For a record that is still usable: only its text is copied. If the copy fails, that is logged
// and loading goes on; unlike in SetAside, saves are not blocked.
void UserProfile::KeepCopyAside(const std::string& text) {
    // The next save writes the defaults over those fields: what they held stays in a copy.
    const std::optional<std::filesystem::path> aside = engine::Files::KeepCopyAside(GetLocalFilePath(), text);
    engine::Log::Warning("userprofile: fields of the wrong type; original " +
                         (aside ? "kept as " + aside->string() : std::string("could not be kept aside")));
}

// For a file with nothing usable in it. Once it is kept aside, the next save can write a new
// profile in its place.
void UserProfile::SetAside(const std::string& why) {
    // On the first load there is no profile yet. When called from ReadAgain there is one, and this
    // session's progress in it must not be reset.
    if (!data) data = UserDataModel{};
    const std::optional<std::filesystem::path> aside = engine::Files::KeepAside(GetLocalFilePath());
    if (!aside) {
        // Better to save nothing than to write over what may still be recovered.
        engine::Log::Error("userprofile " + why + " and could not be kept aside; not writing over it");
        engine::SaveStatus::ReportUnreadable(GetLocalFilePath(), true);
        readBlocked = true;
        return;
    }
    engine::Log::Error("userprofile " + why + "; kept as " + aside->string() + ", starting with a new profile");
}

// Tries to lift the block on saving; true means the file may now be written. A file that is
// readable but damaged is set aside, and the session's profile stands as it is.
bool UserProfile::ReadAgain() {
    const engine::ReadResult read = engine::Files::ReadUpTo(GetLocalFilePath(), kMaxFileBytes);
    if (read.status == engine::ReadStatus::Unreadable) return false;
    // Cleared before SetAside can run, because SetAside sets it again when it fails; the return
    // below reports that result.
    readBlocked = false;
    engine::SaveStatus::ReportUnreadable(GetLocalFilePath(), false);
    std::optional<UserDataModel> file;
    std::vector<std::string> wrong;
    if (read.status == engine::ReadStatus::Ok && !read.bytes.empty()) file = FromJson(read.bytes, &wrong);
    if (!file) {
        // A missing file leaves nothing to protect, so saving can simply go on.
        if (read.status != engine::ReadStatus::Missing) SetAside("is damaged");
        return !readBlocked;
    }
    if (!wrong.empty()) KeepCopyAside(read.bytes);
    engine::Log::Info("userprofile can be read again");
    // The file holds the player's earlier profile; what changed in this session since is newer.
    const UserDataModel base;
    UserDataModel& now = *data;
    // A blocked session began with the defaults, so a field that differs from them was changed
    // since. If the file has stage 40 and the session still has the default, 40 stays; a session
    // value other than the default replaces it. The star list is taken whole from one side, not
    // merged entry by entry.
    auto keep = [](auto& fileField, const auto& nowField, const auto& baseField) {
        if (nowField != baseField) fileField = nowField;
    };
    keep(file->inUseTable, now.inUseTable, base.inUseTable);
    keep(file->inUseDeck, now.inUseDeck, base.inUseDeck);
    keep(file->InUseBackground, now.InUseBackground, base.InUseBackground);
    keep(file->currentPlayingStage, now.currentPlayingStage, base.currentPlayingStage);
    keep(file->gameplayData, now.gameplayData, base.gameplayData);
    keep(file->starByLevelList, now.starByLevelList, base.starByLevelList);
    // Unlocks from both sides are kept: [1, 2] in the file and [1, 5] in the session give [1, 2,
    // 5].
    for (auto [fileList, nowList] : {std::pair{&file->unlockedDecksList, &now.unlockedDecksList},
                                     std::pair{&file->unlockedTablesList, &now.unlockedTablesList}})
        for (int32_t id : *nowList)
            if (std::find(fileList->begin(), fileList->end(), id) == fileList->end()) fileList->push_back(id);
    // Comes last, since the steps above still read the session's values through `now`.
    now = std::move(*file);
    return true;
}

bool UserProfile::SaveToLocal() {
    // Loads first, so that a save before any other access writes back the stored profile and not
    // an empty one.
    CheckInit();
    if (readBlocked && !ReadAgain()) {
        ScheduleRetry();
        return false;
    }
    const bool ok = FileUtilities::SaveFileWithPassword(ToJson(*data), GetLocalFilePath(), "", true).has_value();
    // Success is reported as well as failure, so the status follows the latest write.
    engine::SaveStatus::ReportWrite(GetLocalFilePath(), ok);
    if (!ok) ScheduleRetry();
    return ok;
}

void UserProfile::ScheduleRetry() {
    // At most one retry waits at a time. With the object inactive none is started, and the next
    // call of SaveToLocal is the next attempt.
    if (!retry && gameObject().activeInHierarchy()) retry = StartCoroutine(RetrySave());
}

engine::Routine UserProfile::RetrySave() {
    co_await engine::Seconds{kRetrySeconds};
    // Cleared before saving: otherwise ScheduleRetry would still see a waiting retry, and a second
    // failure would end the attempts.
    retry = {};
    SaveToLocal();
}

void UserProfile::SaveAll() {
    // The result is not checked, so the preferences are saved even when the profile could not be
    // written.
    SaveToLocal();
    engine::Prefs::Current().Save();
}

void UserProfile::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveAll();
    // Others write their progress into the store in the same round of calls; save it once more
    // after all of them.
    if (engine::App* app = engine::App::Current()) app->Post([] { engine::Prefs::Current().Save(); });
}

void UserProfile::OnApplicationFocus(bool focused) {
    if (focused) return;
    // Losing focus saves just as a pause does; when both arrive for one switch, the save simply
    // runs twice.
    OnApplicationPause(true);
}

void UserProfile::OnApplicationQuit() { SaveAll(); }

void UserProfile::OnDestroy() {
    // Everything else is torn down too when the app ends: its progress is in the store by now.
    SaveAll();
}

// Setting the value already held does nothing. `name` is the name passed to OnUserProfileChanged,
// not the JSON key: "InUseTable" here, "inUseTable" in the file.
void UserProfile::SetInt(int32_t UserDataModel::*field, int32_t v, const char* name) {
    int32_t& slot = Data().*field;
    if (slot == v) return;
    slot = v;
    OnUserProfileChanged(name);
}

// The card face is stored in inUseTable and the card back, below, in inUseDeck.
int32_t UserProfile::InUseCardFace() const { return Data().inUseTable; }
void UserProfile::SetInUseCardFace(int32_t v) { SetInt(&UserDataModel::inUseTable, v, "InUseTable"); }
int32_t UserProfile::InUseCardback() const { return Data().inUseDeck; }
void UserProfile::SetInUseCardback(int32_t v) { SetInt(&UserDataModel::inUseDeck, v, "InUseDeck"); }
int32_t UserProfile::InUseBackground() const { return Data().InUseBackground; }
void UserProfile::SetInUseBackground(int32_t v) { SetInt(&UserDataModel::InUseBackground, v, "InUseBackground"); }
int32_t UserProfile::CurrentPlayingStage() const { return Data().currentPlayingStage; }
void UserProfile::SetCurrentPlayingStage(int32_t v) {
    SetInt(&UserDataModel::currentPlayingStage, v, "CurrentPlayingStage");
}
const std::string& UserProfile::GameplayData() const { return Data().gameplayData; }
void UserProfile::SetGameplayData(const std::string& v) {
    // Data() also makes sure the profile is loaded, which the direct use of `data` on the next
    // line relies on.
    if (Data().gameplayData == v) return;
    data->gameplayData = v;
    OnUserProfileChanged("GameplayData");
}

// With focus the stored game is cleared; without it the current saved game is copied in, or an
// empty text if there is none. This changes memory only, so a save has to follow to reach the
// file.
void UserProfile::SaveGamePlayData(bool focus) {
    SetGameplayData(focus ? std::string() : SolitairePref::Data.value().value_or(""));
}

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

bool UserProfile::IsUnlockedDeck(int32_t uniqueID) { return Contains(Data().unlockedDecksList, uniqueID); }
bool UserProfile::IsUnlockedTable(int32_t uniqueID) { return Contains(Data().unlockedTablesList, uniqueID); }

void UserProfile::AddUnlockedDeck(int32_t uniqueID) {
    // Keeps an id from being added twice, which would raise the number of unlocked decks, and
    // loads the profile before `data` is used directly.
    if (IsUnlockedDeck(uniqueID)) return;
    data->unlockedDecksList.push_back(uniqueID);
    OnUserProfileChanged("UnlockedDecksList");
}

void UserProfile::AddUnlockedTable(int32_t uniqueID) {
    if (IsUnlockedTable(uniqueID)) return;
    data->unlockedTablesList.push_back(uniqueID);
    OnUserProfileChanged("UnlockedTablesList");
}

int UserProfile::NumberUnlockedDecks() { return static_cast<int>(Data().unlockedDecksList.size()); }
int UserProfile::NumberUnlockedTables() { return static_cast<int>(Data().unlockedTablesList.size()); }

// Appends one entry and does not replace the list; the new length moves GetCurrentStage on by one,
// so the home screen's stage text is refreshed.
void UserProfile::SetStarByLevelList(int32_t star) {
    Data().starByLevelList.push_back(star);
    ScreenNavigation::Of(navigation).Home().SetStageText();
}

// An index outside the list changes nothing; new entries come from SetStarByLevelList. With 2
// stars stored, a result of 1 leaves 2 and a result of 3 gives 3.
void UserProfile::UpdateStarByLevelList(int index, int32_t star) {
    auto& list = Data().starByLevelList;
    // A stage won again keeps its best stars.
    if (index >= 0 && index < static_cast<int>(list.size()))
        list[static_cast<size_t>(index)] = std::max(list[static_cast<size_t>(index)], star);
}

// Refers to the live list, so later additions show through it.
const std::vector<int32_t>& UserProfile::GetStarByLevelList() { return Data().starByLevelList; }

// The zero-based index of the last entry: three entries give 2, an empty list gives -1.
int UserProfile::GetCurrentStage() { return static_cast<int>(Data().starByLevelList.size()) - 1; }

// Taken from memory, so it includes changes not yet saved.
std::string UserProfile::GetJson() { return ToJson(Data()); }

// Does nothing, so a setter's change waits in memory for the next save.
void UserProfile::OnUserProfileChanged(const std::string&) {}
