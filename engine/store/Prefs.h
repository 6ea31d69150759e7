#pragma once

// Key-value preferences (ints, floats, strings) in one map, kept as one JSON file when a path is
// given, or only in memory (tests). A key holds one value; writing it as another type replaces it,
// and reading it as a type it does not hold gives the default. Nothing reaches the disk until
// Save(), which writes the whole file atomically.
//
// File format ("prefs.json" in the data folder):
//   {"format": 1, "int": {"k": 1}, "float": {"k": 0.5}, "string": {"k": "text"}}
// Floats that JSON cannot hold are written as the strings "NaN", "Infinity" and "-Infinity".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FileWriter;

class Prefs {
  public:
    using Value = std::variant<std::int32_t, float, std::string>;
    static constexpr const char* kFileName = "prefs.json";
    // A preferences file larger than this is not ours to trust: it is kept aside like a damaged one.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // In memory only: Save() writes nothing.
    Prefs() = default;
    // Backed by a file, read at once. A file that cannot be read as preferences (damaged, too
    // large) is logged and kept aside (Files::KeepAside), and the store starts from what could be
    // kept (nothing, for a torn file). A file the system will not let us read is never written
    // over: the store plays on in memory and tries the read again at every Save().
    explicit Prefs(std::filesystem::path file);

    // prefs.json in the data folder in use (engine::Files::DataDir()).
    static std::filesystem::path DefaultFile();

    // The store the game uses, set once by main or a test; an in-memory store until then.
    static Prefs& Current();
    static void SetCurrent(Prefs* prefs);  // nullptr goes back to the in-memory store

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // The stored int when it lies in [min, max]; otherwise the default, with a log line.
    std::int32_t GetIntInRange(std::string_view key, std::int32_t defaultValue, std::int32_t min,
                               std::int32_t max) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The string under key, or none when the key is missing or holds another type.
    std::optional<std::string> FindString(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the file (true in memory). False, with a log line, when the disk refused it or the
    // file could not be read yet; the values stay in memory and the old file stays whole. With a
    // writer the file is written on its thread and a refusal is reported to SaveStatus only; the
    // caller then pays only for the values changed since the last save (a move's save changes one),
    // which the writer lays over its own copy of the rest and writes out whole.
    bool Save();

    // Hands the writes to a writer thread (nullptr: write in the caller again).
    void SetWriter(FileWriter* writer);
    // The writer thread the game's files go through; null when they are written in the caller.
    FileWriter* Writer() const { return writer_; }

    const std::optional<std::filesystem::path>& File() const { return file_; }
    // True while the file is there but could not be read.
    bool ReadBlocked() const { return readBlocked_; }

    // The file form of the current values, and the reverse. Parse returns none for text that is not
    // a preferences file at all; entries of the wrong shape are dropped and counted in *dropped.
    std::string Serialize() const;
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text,
                                                                          int* dropped = nullptr);

  private:
    using Values = std::map<std::string, Value, std::less<>>;
    struct WriterCopy;

    static std::string Serialize(const Values& values);

    std::optional<std::filesystem::path> file_;
    Values values_;
    FileWriter* writer_ = nullptr;
    // While the file cannot be read: the keys changed meanwhile, laid over the file once it reads.
    bool readBlocked_ = false;
    bool clearedWhileBlocked_ = false;
    std::set<std::string, std::less<>> changedWhileBlocked_;
    // With a writer: the writer's copy of the values, the keys changed since it was last given
    // them, and whether it must be given every value again.
    std::shared_ptr<WriterCopy> writerCopy_;
    std::set<std::string, std::less<>> changedSinceSave_;
    bool writerCopyStale_ = true;

    void Load();
    void Touch(std::string_view key);
};

}  // namespace engine
