/*
 * Reads and writes single preference keys through the current store, which is looked up again on
 * each access. Reads fall back to the default held by the object without storing it; writes pass
 * through the Write overloads, which set the value and then save. The 64-bit kinds travel as
 * decimal text, one of them enciphered.
 */
#include "toolkit/GamePreferences.h"

#include <utility>

#include "engine/store/Prefs.h"
#include "toolkit/EncryptString.h"
#include "toolkit/FuncStr.h"

namespace {
engine::Prefs& Store() {
    return engine::Prefs::Current();
}

// Every write saves the whole store at once.
void Write(const std::string& key, std::int32_t v) {
    Store().SetInt(key, v);
    Store().Save();
}

void Write(const std::string& key, float v) {
    Store().SetFloat(key, v);
    Store().Save();
}

void Write(const std::string& key, const std::string& v) {
    Store().SetString(key, v);
    Store().Save();
}
}  // namespace

GameStringPreference::GameStringPreference(std::string key, std::optional<std::string> defaultValue)
    : key_(std::move(key)), default_(std::move(defaultValue)) {}

std::optional<std::string> GameStringPreference::value() const {
    std::optional<std::string> v = Store().FindString(key_);
    // A value found in the store wins even when its text is empty; the default stands in only for
    // no result.
    return v ? v : default_;
}

void GameStringPreference::value(const std::string& v) const {
    Write(key_, v);
}

GameBooleanPreference::GameBooleanPreference(std::string key, bool defaultValue)
    : key_(std::move(key)), default_(defaultValue) {}

bool GameBooleanPreference::value() const {
    // The default takes the same 1 or 0 form as a stored value, so one comparison serves both.
    return Store().GetInt(key_, default_ ? 1 : 0) == 1;
}

void GameBooleanPreference::value(bool v) const {
    Write(key_, v ? 1 : 0);
}

GameFloatPreference::GameFloatPreference(std::string key, float defaultValue)
    : key_(std::move(key)), default_(defaultValue) {}

float GameFloatPreference::value() const {
    return Store().GetFloat(key_, default_);
}

void GameFloatPreference::value(float v) const {
    Write(key_, v);
}

GameIntegerPreference::GameIntegerPreference(std::string key, std::int32_t defaultValue)
    : key_(std::move(key)), default_(defaultValue) {}

std::int32_t GameIntegerPreference::value() const {
    return Store().GetInt(key_, default_);
}

void GameIntegerPreference::value(std::int32_t v) const {
    Write(key_, v);
}

// Kept as text so that a missing key and a stored value go through the same parse in value().
GameLongPreference::GameLongPreference(std::string key, std::int64_t defaultValue)
    : key_(std::move(key)), default_(std::to_string(defaultValue)) {}

std::int64_t GameLongPreference::value() const {
    return FuncStr::parseLong(Store().GetString(key_, default_));
}

void GameLongPreference::value(std::int64_t v) const {
    Write(key_, std::to_string(v));
}

GameLongPreferenceEncrypt::GameLongPreferenceEncrypt(std::string key, std::int64_t defaultValue)
    : key_(std::move(key)), default_(defaultValue) {}

std::int64_t GameLongPreferenceEncrypt::value() const {
    // The default is plain while stored text is enciphered, so a missing key must return before
    // Decrypt.
    if (!Store().HasKey(key_)) return default_;
    return FuncStr::parseLong(EncryptString::Decrypt(Store().GetString(key_)));
}

void GameLongPreferenceEncrypt::value(std::int64_t v) const {
    Write(key_, EncryptString::Encrypt(std::to_string(v)));
}
