/*
 * Stores text records as one file per key, either plain or encrypted and then Base64-encoded. Save
 * and Load are mirror images: both check the key before touching the disk and the secrets only
 * when encryption is involved, and the short overloads forward to the full ones with the save
 * folder and encryption on. A record can be read back only with the password, salt and isEncrypt
 * value it was written with.
 */
#include "services/content/CoreLocalSave.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "services/content/Constant.h"
#include "services/content/SimpleCryptoHelper.h"
#include "toolkit/TextEncoding.h"

namespace CoreGame {

namespace {

constexpr std::size_t kPasswordLength = 43;
constexpr std::size_t kSaltLength = 16;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <typename Pred>
bool AllOf(std::string_view s, Pred pred) {
    for (const char c : s)
        if (!pred(c)) return false;
    return true;
}

// Appends the extension to the key instead of replacing one: "a.b" is stored as "a.b.json", so it
// cannot collide with the key "a".
std::filesystem::path RecordFile(const std::filesystem::path& folder, std::string_view key) {
    return folder / (std::string(key) + ".json");
}

bool CheckKey(std::string_view key) {
    if (CoreLocalSave::IsValidKey(key)) return true;
    engine::Log::Warning("local save: refused key \"" + std::string(key) + "\"");
    return false;
}

}  // namespace

CoreLocalSave::CoreLocalSave()
    : CoreLocalSave(engine::Settings::Current().GetString(kPasswordSetting),
                    engine::Settings::Current().GetString(kSaltSetting)) {}

// Malformed secrets are accepted here and reported only when an encrypted record needs them, so
// plain records work without any.
CoreLocalSave::CoreLocalSave(std::string password, std::string salt)
    : password_(std::move(password)), salt_(std::move(salt)) {}

std::filesystem::path CoreLocalSave::SaveFolder() {
    return Constant::LOCAL_SAVE_PATH();
}

// Without separators or ".." a key cannot lead out of its folder: "slot_1.old" passes, while
// "a/b", "a..b" and the empty key do not. DownloadManager applies the same rule to its file names,
// so a change here reaches the downloads too.
bool CoreLocalSave::IsValidKey(std::string_view key) {
    const auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    };
    return !key.empty() && AllOf(key, allowed) && key.find("..") == std::string_view::npos;
}

// Checks only the length and the alphabet. A well-formed but wrong password passes and shows up
// later as a record that does not decrypt.
bool CoreLocalSave::SecretsUsable() const {
    if (password_.size() == kPasswordLength && AllOf(password_, IsBase64Char) && salt_.size() == kSaltLength &&
        AllOf(salt_, IsHexDigit)) {
        return true;
    }
    engine::Log::Error("local save: the password or salt setting is missing or malformed");
    return false;
}

bool CoreLocalSave::Save(std::string_view key, std::string_view data) {
    return Save(SaveFolder(), key, data, true);
}

bool CoreLocalSave::Save(const std::filesystem::path& path, std::string_view key, std::string_view data,
                         bool isEncrypt) {
    if (!CheckKey(key)) return false;
    if (!isEncrypt) return engine::Files::WriteAtomic(RecordFile(path, key), data);
    if (!SecretsUsable()) return false;
    const std::string sealed = SimpleCryptoHelper::Encrypt(data, password_, salt_);
    // Even the empty text encrypts to one padding block: no bytes means it failed.
    if (sealed.empty()) {
        engine::Log::Error("local save: encryption failed for \"" + std::string(key) + "\", old record kept");
        return false;
    }
    return engine::Files::WriteAtomic(RecordFile(path, key), text_encoding::Base64Encode(sealed));
}

std::optional<std::string> CoreLocalSave::Load(std::string_view key) const {
    return Load(SaveFolder(), key, true);
}

std::optional<std::string> CoreLocalSave::Load(const std::filesystem::path& path, std::string_view key,
                                               bool isEncrypt) const {
    if (!CheckKey(key)) return std::nullopt;
    // The limit applies to the stored text. Base64 spends 4 characters on 3 bytes, so 16 MiB of
    // file hold at most 12 MiB of encrypted data.
    engine::ReadResult read = engine::Files::ReadUpTo(RecordFile(path, key), kMaxRecordBytes);
    // A record never saved reads as empty text, which lets a first run go on without an error.
    if (read.status == engine::ReadStatus::Missing) return std::string();
    if (read.status != engine::ReadStatus::Ok) {
        engine::Log::Error("local save: cannot read \"" + std::string(key) + "\": " +
                           (read.status == engine::ReadStatus::TooLarge ? std::string("too large") : read.error));
        return std::nullopt;
    }
    if (!isEncrypt) return std::move(read.bytes);
    // Answered before the secrets are looked at, so an empty file loads even when they are unset.
    if (read.bytes.empty()) return std::string();
    if (!SecretsUsable()) return std::nullopt;
    std::optional<std::string> text = DecodeRecord(read.bytes, password_, salt_);
    if (!text) engine::Log::Error("local save: \"" + std::string(key) + "\" is not Base64");
    return text;
}

bool CoreLocalSave::Delete(std::string_view key) {
    return Delete(SaveFolder(), key);
}

bool CoreLocalSave::Delete(const std::filesystem::path& path, std::string_view key) {
    if (!CheckKey(key)) return false;
    std::error_code ec;
    // With an error code, remove does not throw, and it leaves the code clear when there was no
    // file, so deleting twice succeeds both times.
    std::filesystem::remove(RecordFile(path, key), ec);
    if (ec) {
        engine::Log::Error("local save: cannot delete \"" + std::string(key) + "\": " + ec.message());
        return false;
    }
    return true;
}

// Needs no instance or file, and takes the secrets as given without the shape check that Load
// makes first.
std::optional<std::string> CoreLocalSave::DecodeRecord(std::string_view fileText, std::string_view password,
                                                       std::string_view salt) {
    if (fileText.empty()) return std::string();
    std::optional<std::string> sealed = text_encoding::Base64Decode(fileText);
    if (!sealed) return std::nullopt;
    return SimpleCryptoHelper::Decrypt(*sealed, password, salt);
}

}  // namespace CoreGame
