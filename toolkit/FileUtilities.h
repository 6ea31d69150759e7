#pragma once

// Files under the persistent data folder, optionally encrypted with a password. Every write goes
// through engine::Files::WriteAtomic, so a crash mid-write never leaves a torn file. Paths are
// relative to the data folder unless `absolute` is set; an empty path counts as none.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/StoreLog.h"

namespace FileUtilities {

// The salt used with every password: the setting "file_password_salt" (16 characters).
inline constexpr const char* kSaltSetting = "file_password_salt";

// Element 0 lists the base letters; element i (1..14) the accented forms of base letter i - 1.
extern const char* const VietnameseSigns[15];

// Data folder + "/" + name.
std::string GetWritablePath(std::string_view name);

std::optional<std::string> LoadFile(std::string_view path, bool absolute = false);
bool IsFileExist(std::string_view path, bool absolute = false);
// The full path written; none for an empty path (logged as "333333") or when the disk refused the
// write (logged; any old file is left whole).
std::optional<std::string> SaveFile(std::string_view bytes, std::string_view path, bool absolute = false);
void DeleteFile(std::string_view path, bool absolute = false);

// Empty password: the file is the UTF-8 text itself. Otherwise AES under the password (see
// EncryptionHelper); a wrong password or damaged file loads as none. Saving gives none when the
// path is empty, the encryption failed (no salt setting) or the write failed.
std::optional<std::string> LoadFileWithPassword(std::string_view path, std::string_view password,
                                                bool absolute = false);
std::optional<std::string> SaveFileWithPassword(std::string_view text, std::string_view path,
                                                std::string_view password, bool absolute = false);

// Replaces each run of characters not allowed in file names (and a run of them followed by the
// final dots) with one "_", then strips Vietnamese accents.
std::string SanitizeFileName(std::string_view name);
std::string StripVietnameseAccent(std::string_view text);

// Objects go through nlohmann-json (the type needs to_json/from_json). A null object writes nothing.
template <class T>
std::optional<std::string> SerializeObjectToFile(const T* object, std::string_view path,
                                                 std::string_view password, bool absolute = false) {
    if (!object) return std::nullopt;
    return SaveFileWithPassword(nlohmann::json(*object).dump(), path, password, absolute);
}

// T's default for empty text and for text that is not T's JSON form (logged).
template <class T>
T DeserializeObjectFromText(std::string_view text) {
    if (text.empty()) {
        engine::StoreLog("Trying to de-serialize object from empty text T_T, wtf man?");
        return T{};
    }
    try {
        return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
        engine::StoreLog(std::string("cannot read object from JSON: ") + e.what());
        return T{};
    }
}

template <class T>
T DeserializeObjectFromFile(std::string_view path, std::string_view password, bool absolute = false) {
    const std::string full = absolute ? std::string(path) : GetWritablePath(path);
    if (path.empty() || !IsFileExist(path, absolute)) {
        engine::StoreLog(full + " not exist, returning null", engine::StoreLevel::Info);
        return T{};
    }
    std::optional<std::string> text = LoadFileWithPassword(path, password, absolute);
    if (!text) {
        engine::StoreLog("Can't decrypt file " + full);
        return T{};
    }
    return DeserializeObjectFromText<T>(*text);
}

}  // namespace FileUtilities
