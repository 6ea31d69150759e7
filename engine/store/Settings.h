#pragma once

// Read-only settings of the build: addresses, ids, keys. They live in config/settings.json, and a
// file given on the command line (--settings) lays its keys over those. Nothing here is compiled in.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
  public:
    Settings() = default;

    // config/settings.json in the working folder, else the one in the source tree.
    static std::filesystem::path DefaultFile();

    // The settings the game reads, set once by main or a test; empty until then.
    static Settings& Current();
    static void SetCurrent(Settings* settings);  // nullptr goes back to the empty settings

    // Lays the top-level keys of a JSON object over the current ones. A missing file or one that is
    // not a JSON object is logged and changes nothing.
    bool LoadFile(const std::filesystem::path& file);
    bool LoadText(std::string_view text, std::string_view origin = "settings text");

    bool Has(std::string_view key) const;
    // Typed getters: the default when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    double GetFloat(std::string_view key, double defaultValue = 0.0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    // Any value (lists, objects), or nullptr.
    const nlohmann::json* Find(std::string_view key) const;

  private:
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
