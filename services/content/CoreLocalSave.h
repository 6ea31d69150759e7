#pragma once

// Named text records as files (key + ".json") in the data folder's "Save" folder or a folder the
// caller names, encrypted by default. The password and salt are settings, never values in code.
// Nothing in the game calls this yet.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CoreGame {

class CoreLocalSave {
  public:
    static constexpr std::string_view kPasswordSetting = "local_save_password";
    static constexpr std::string_view kSaltSetting = "local_save_salt";
    // Larger files are not ours: refused rather than read whole into memory.
    static constexpr std::size_t kMaxRecordBytes = 16u << 20;

    // Takes the password and salt from engine::Settings::Current().
    CoreLocalSave();
    CoreLocalSave(std::string password, std::string salt);

    // The data folder followed by "/Save".
    static std::filesystem::path SaveFolder();
    // A key names one file in its folder: [A-Za-z0-9_.-]+ without "..".
    static bool IsValidKey(std::string_view key);

    // Writes atomically, creating the folder; false (logged, any old file kept) when the key is
    // refused, the encryption fails or the file cannot be written.
    bool Save(std::string_view key, std::string_view data);
    bool Save(const std::filesystem::path& path, std::string_view key, std::string_view data, bool isEncrypt);

    // The record's text: empty when it was never saved or cannot be decrypted; none (logged) when
    // the key is refused, the file cannot be read or is not Base64.
    std::optional<std::string> Load(std::string_view key) const;
    std::optional<std::string> Load(const std::filesystem::path& path, std::string_view key, bool isEncrypt) const;

    // Removes only key + ".json"; a missing file is not an error. False (logged) when the key is
    // refused or the file stays.
    bool Delete(std::string_view key);
    bool Delete(const std::filesystem::path& path, std::string_view key);

    // An encrypted file's text to the record: none when it is not Base64, empty when it does not
    // decrypt.
    static std::optional<std::string> DecodeRecord(std::string_view fileText, std::string_view password,
                                                   std::string_view salt);

  private:
    bool SecretsUsable() const;

    std::string password_;
    std::string salt_;
};

}  // namespace CoreGame
