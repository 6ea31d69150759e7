/*
 * Merges JSON settings into one object and answers typed lookups from it. LoadFile passes its text
 * to LoadText, which overwrites key by key, so the source loaded last wins. The getters all look
 * up through Find and turn a missing key or a wrong type into the caller's default.
 */
#include "engine/store/Settings.h"

#include "engine/store/Files.h"
#include "engine/store/StoreLog.h"

namespace engine {

namespace {
Settings*& CurrentPointer() {
    static Settings* current = nullptr;
    return current;
}
}  // namespace

std::filesystem::path Settings::DefaultFile() {
    std::filesystem::path local = std::filesystem::path("config") / "settings.json";
    std::error_code ec;
    // The error_code overload makes a failed check fall through to the source tree instead of
    // throwing.
    if (std::filesystem::is_regular_file(local, ec)) return local;
    return std::filesystem::path(GAME_CONFIG_DIR) / "settings.json";
}

Settings& Settings::Current() {
    static Settings empty;
    Settings* s = CurrentPointer();
    return s ? *s : empty;
}

void Settings::SetCurrent(Settings* settings) {
    CurrentPointer() = settings;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
    std::optional<std::string> text = Files::Read(file);
    if (!text) {
        StoreLog("settings file " + file.string() + " not found");
        return false;
    }
    return LoadText(*text, file.string());
}

bool Settings::LoadText(std::string_view text, std::string_view origin) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        StoreLog("settings " + std::string(origin) + " are not a JSON object; ignored");
        return false;
    }
    // The merge is one level deep: {"a": {"x": 3}} laid over {"a": {"x": 1, "y": 2}} loses y.
    for (auto it = doc.begin(); it != doc.end(); ++it) values_[it.key()] = std::move(it.value());
    return true;
}

const nlohmann::json* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    // The parser stores non-negative integers as unsigned, so -5 returns here and 5 below;
    // 9223372036854775808 exceeds INT64_MAX and gives the default.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(v->get<std::uint64_t>());
    return defaultValue;
}

double Settings::GetFloat(std::string_view key, double defaultValue) const {
    const nlohmann::json* v = Find(key);
    // Integers count as numbers here, so a stored 3 reads as 3.0.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

}  // namespace engine
