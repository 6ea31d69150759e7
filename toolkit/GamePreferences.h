#pragma once

// Typed views of one key of engine::Prefs::Current() with a fixed default. They cache nothing:
// every read goes to the store, and every write saves the whole store at once so the value
// survives an abrupt end of the app.

#include <cstdint>
#include <optional>
#include <string>

// getValue/setValue, the other names of a preference's `value` pair.
template <class Self, class Get, class Set = Get>
class GamePreferenceAccessors {
  public:
    Get getValue() const { return static_cast<const Self&>(*this).value(); }
    void setValue(Set v) const { static_cast<const Self&>(*this).value(v); }
};

class GameStringPreference
    : public GamePreferenceAccessors<GameStringPreference, std::optional<std::string>, const std::string&> {
  public:
    // No default: a missing key reads as none.
    GameStringPreference(std::string key, std::optional<std::string> defaultValue = std::nullopt);
    std::optional<std::string> value() const;
    void value(const std::string& v) const;

  private:
    std::string key_;
    std::optional<std::string> default_;
};

// Stored as the integer 1 or 0; any other stored number reads false.
class GameBooleanPreference : public GamePreferenceAccessors<GameBooleanPreference, bool> {
  public:
    GameBooleanPreference(std::string key, bool defaultValue);
    bool value() const;
    void value(bool v) const;

  private:
    std::string key_;
    bool default_;
};

class GameFloatPreference : public GamePreferenceAccessors<GameFloatPreference, float> {
  public:
    GameFloatPreference(std::string key, float defaultValue);
    float value() const;
    void value(float v) const;

  private:
    std::string key_;
    float default_;
};

class GameIntegerPreference : public GamePreferenceAccessors<GameIntegerPreference, std::int32_t> {
  public:
    GameIntegerPreference(std::string key, std::int32_t defaultValue);
    std::int32_t value() const;
    void value(std::int32_t v) const;

  private:
    std::string key_;
    std::int32_t default_;
};

// Stored as decimal text (the store has no 64-bit integers); text that is not a number reads 0.
class GameLongPreference : public GamePreferenceAccessors<GameLongPreference, std::int64_t> {
  public:
    GameLongPreference(std::string key, std::int64_t defaultValue);
    std::int64_t value() const;
    void value(std::int64_t v) const;

  private:
    std::string key_;
    std::string default_;  // the default's decimal form
};

// Stored as EncryptString::Encrypt of the decimal text; what does not decipher to a number reads 0.
class GameLongPreferenceEncrypt : public GamePreferenceAccessors<GameLongPreferenceEncrypt, std::int64_t> {
  public:
    GameLongPreferenceEncrypt(std::string key, std::int64_t defaultValue);
    std::int64_t value() const;
    void value(std::int64_t v) const;

  private:
    std::string key_;
    std::int64_t default_;
};
