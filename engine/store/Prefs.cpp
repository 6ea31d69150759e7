/*
 * Keeps typed values under string keys in one map and stores them as a JSON file. Load fills the
 * map on construction, setters change memory and note the key through Touch, and Save writes the
 * file directly or through a FileWriter. With a writer, Save hands changes to a shared WriterCopy,
 * so the writer thread never reads values_. While the file cannot be read, saving is blocked, and
 * Save retries Load, which merges the changes made meanwhile over the file's values.
 */
#include "engine/store/Prefs.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/store/FileWriter.h"
#include "engine/store/Files.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/StoreLog.h"

namespace engine {

namespace {

using json = nlohmann::json;

Prefs*& CurrentPointer() {
    static Prefs* current = nullptr;
    return current;
}

json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}

std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Out of float range would be undefined to convert.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<std::int32_t> IntFromJson(const json& j) {
    // Unsigned values also count as integers in this library, so they must be tested first: 2^63
    // read as a signed 64-bit number would turn negative. Here 2147483647 passes and 2147483648
    // gives none.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

// The values as the writer thread sees them: what the frame handed over (every value, or the
// changes since the last save), and the copy the writer keeps and writes out.
struct Prefs::WriterCopy {
    std::mutex handing; // held by both sides only to hand over or take what was handed
    bool whole = false;
    Values handed;
    std::map<std::string, std::optional<Value>, std::less<>> changes; // none: deleted

    std::mutex making; // one make at a time, should the store change writers meanwhile
    Values kept;

    // Runs on the writer thread. The lock order is making, then handing; handing is released
    // before the merge and the serialising, so a Save on the frame waits only for the move and the
    // swap.
    std::string Make() {
        std::lock_guard made(making);
        std::map<std::string, std::optional<Value>, std::less<>> taken;
        {
            std::lock_guard lock(handing);
            if (whole) {
                // The whole set is taken before the changes because Save clears changes when it
                // hands one over, so those present are newer. If coins 5 is handed over whole and
                // coins 7 follows as a change before this runs, kept ends with 7.
                kept = std::move(handed);
                handed.clear();
                whole = false;
            }
            taken.swap(changes);
        }
        for (auto& [key, value] : taken) {
            if (value) {
                kept.insert_or_assign(key, std::move(*value));
            } else if (auto it = kept.find(key); it != kept.end()) {
                kept.erase(it);
            }
        }
        return Serialize(kept);
    }
};

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

std::filesystem::path Prefs::DefaultFile() {
    return Files::DataDir() / kFileName;
}

Prefs& Prefs::Current() {
    static Prefs memoryOnly;
    Prefs* p = CurrentPointer();
    return p ? *p : memoryOnly;
}

// Takes no ownership: the store must stay alive while it is current, and null brings back the
// fallback.
void Prefs::SetCurrent(Prefs* prefs) {
    CurrentPointer() = prefs;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Notes the key, not the value, which Save and Load look up later. Nothing is noted for the writer
// while its copy is stale, since the next Save hands over every value anyway.
void Prefs::Touch(std::string_view key) {
    if (readBlocked_) changedWhileBlocked_.emplace(key);
    if (writer_ && !writerCopyStale_) changedSinceSave_.emplace(key);
}

void Prefs::SetWriter(FileWriter* writer) {
    writer_ = writer;
    // Changes made without a writer are not noted by key, so an existing copy may be behind; the
    // next Save must hand over everything.
    writerCopyStale_ = true;
    changedSinceSave_.clear();
}

void Prefs::DeleteKey(std::string_view key) {
    // Noted even when the key is absent here: while reading is blocked the file may still hold it,
    // and Load must then erase it from the merge.
    Touch(key);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void Prefs::DeleteAll() {
    // A clear notes no keys. This flag makes Load discard the file's values instead of bringing
    // them back, and the stale flag below makes the next Save hand over the map whole.
    if (readBlocked_) clearedWhileBlocked_ = true;
    values_.clear();
    writerCopyStale_ = true;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value stored under another type counts as absent: after SetFloat on this key the default
    // is returned, with no conversion.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

std::int32_t Prefs::GetIntInRange(std::string_view key, std::int32_t defaultValue, std::int32_t min,
                                  std::int32_t max) const {
    // The default passes through the same check when the key is absent, so it should lie in the
    // range itself. With 1..3 and default 2, a stored 7 gives 2 and stays stored.
    const std::int32_t v = GetInt(key, defaultValue);
    if (v >= min && v <= max) return v;
    StoreLog("preference \"" + std::string(key) + "\" holds " + std::to_string(v) + ", outside " +
             std::to_string(min) + ".." + std::to_string(max) + "; using " + std::to_string(defaultValue));
    return defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::optional<std::string> Prefs::FindString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const auto* v = std::get_if<std::string>(&it->second);
    if (!v) return std::nullopt;
    return *v;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> v = FindString(key);
    return v ? std::move(*v) : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Touch(key);
    values_.insert_or_assign(std::string(key), value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Touch(key);
    values_.insert_or_assign(std::string(key), value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Touch(key);
    values_.insert_or_assign(std::string(key), std::string(value));
}

std::string Prefs::Serialize() const {
    return Serialize(values_);
}

// Static, so the writer thread can run it on its own copy. The section records the type, which
// keeps an int 1 apart from a float 1 when read back.
std::string Prefs::Serialize(const Values& values) {
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            ints[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            floats[key] = FloatToJson(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    json doc = json::object();
    doc["format"] = 1;
    doc["int"] = std::move(ints);
    doc["float"] = std::move(floats);
    doc["string"] = std::move(strings);
    // Text set by the game is UTF-8; a stray invalid byte becomes U+FFFD rather than failing the save.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// None means the text as a whole is unusable, and dropped is then left unset. Otherwise bad
// entries are skipped and counted, so one of them does not cost the rest.
std::optional<std::map<std::string, Prefs::Value, std::less<>>> Prefs::Parse(std::string_view text,
                                                                             int* dropped) {
    int lost = 0;
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    std::map<std::string, Value, std::less<>> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& section = it.key();
        const json& entries = it.value();
        if (section == "format") continue;
        if ((section != "int" && section != "float" && section != "string") || !entries.is_object()) {
            ++lost;
            continue;
        }
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            std::optional<Value> v;
            if (section == "int") {
                if (auto i = IntFromJson(e.value())) v = *i;
            } else if (section == "float") {
                if (auto f = FloatFromJson(e.value())) v = *f;
            } else if (e.value().is_string()) {
                v = e.value().get<std::string>();
            }
            if (v) {
                // Sections come in key order (float, int, string), so a key found in several keeps
                // the last valid value: string over int over float.
                values.insert_or_assign(e.key(), std::move(*v));
            } else {
                ++lost;
            }
        }
    }
    if (dropped) *dropped = lost;
    return values;
}

// With a writer, true means only that the write was queued; its outcome reaches SaveStatus from
// the writer thread.
bool Prefs::Save() {
    if (!file_) return true;
    if (readBlocked_) {
        Load();
        if (readBlocked_) return false;
        writerCopyStale_ = true;  // the file's values came back under ours
    }
    const std::string name = file_->string();
    if (writer_) {
        // Serialising the whole store costs a frame over 0.1 ms; the writer does it on its thread.
        if (!writerCopy_) writerCopy_ = std::make_shared<WriterCopy>();
        {
            std::lock_guard lock(writerCopy_->handing);
            if (writerCopyStale_) {
                writerCopy_->handed = values_;
                writerCopy_->whole = true;
                // values_ already includes these older changes; applied after the whole set, they
                // would bring old values back.
                writerCopy_->changes.clear();
            } else {
                // Adds to changes the writer has not taken yet, the later value winning. A
                // replaced job therefore loses nothing, because its successor reads the same copy.
                for (const std::string& key : changedSinceSave_) {
                    auto it = values_.find(key);
                    writerCopy_->changes.insert_or_assign(key, it == values_.end() ? std::nullopt
                                                                                    : std::optional<Value>(it->second));
                }
            }
        }
        changedSinceSave_.clear();
        writerCopyStale_ = false;
        // The callbacks hold the copy by shared pointer and the name by value, so they do not
        // depend on this Prefs still existing.
        writer_->SubmitMade(*file_, [copy = writerCopy_] { return copy->Make(); }, [name](bool ok) {
            if (!ok) StoreLog("preferences not saved to " + name);
            SaveStatus::ReportWrite(name, ok);
        });
        return true;
    }
    const bool ok = Files::WriteAtomic(*file_, Serialize());
    if (!ok) StoreLog("preferences not saved to " + name);
    SaveStatus::ReportWrite(name, ok);
    return ok;
}

// Needs file_ to be set. Runs from the constructor, and from Save while readBlocked_ is set; an
// early return leaves reading blocked and values_ untouched.
void Prefs::Load() {
    const std::string name = file_->string();
    // Taken before readBlocked_ changes below: it keeps a repeated failure from being reported to
    // SaveStatus again, and it selects the merge.
    const bool retrying = readBlocked_;
    ReadResult read = Files::ReadUpTo(*file_, kMaxFileBytes);
    std::optional<std::map<std::string, Value, std::less<>>> values;
    int dropped = 0;
    std::string why;
    switch (read.status) {
        case ReadStatus::Missing:
            break;  // first run
        case ReadStatus::Unreadable:
            if (!retrying) {
                StoreLog("cannot read preferences " + name + " (" + read.error +
                         "); playing on without saving them, and trying again at every save");
                SaveStatus::ReportUnreadable(name, true);
            }
            readBlocked_ = true;
            return;
        case ReadStatus::TooLarge:
            why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            break;
        case ReadStatus::Ok:
            values = Parse(read.bytes, &dropped);
            if (!values) why = "damaged";
            break;
    }
    if (!why.empty()) {
        // Move it aside: the next Save() would otherwise replace what might still be recovered.
        const std::optional<std::filesystem::path> aside = Files::KeepAside(*file_);
        if (!aside) {
            StoreLog("preferences " + name + " are " + why + " and could not be kept aside; not writing over them");
            if (!retrying) SaveStatus::ReportUnreadable(name, true);
            readBlocked_ = true;
            return;
        }
        StoreLog("preferences " + name + " are " + why + "; kept as " + aside->string() + ", starting empty");
        SaveStatus::ReportKeptAside(name);
    } else if (values && dropped > 0) {
        // The file itself stays, but the next Save writes only what was parsed, so the dropped
        // entries would then be gone without this copy. A failed copy is logged and does not block
        // saving.
        const std::optional<std::filesystem::path> aside = Files::KeepCopyAside(*file_, read.bytes);
        StoreLog("preferences " + name + ": " + std::to_string(dropped) + " unreadable entries dropped; original " +
                 (aside ? "kept as " + aside->string() : "could not be kept aside"));
        if (aside) SaveStatus::ReportKeptAside(name);
    }
    if (retrying) {
        StoreLog("preferences " + name + " can be read again", StoreLevel::Info);
        SaveStatus::ReportUnreadable(name, false);
        // What the player changed meanwhile is newer than the file.
        auto merged = values && !clearedWhileBlocked_ ? std::move(*values) : decltype(values_){};
        // A noted key that is no longer in values_ was deleted. If the file holds coins 5 and a
        // theme, and meanwhile coins became 7 and the theme was deleted, the result holds only
        // coins 7.
        for (const std::string& key : changedWhileBlocked_) {
            if (auto it = values_.find(key); it != values_.end())
                merged.insert_or_assign(key, it->second);
            else if (auto old = merged.find(key); old != merged.end())
                merged.erase(old);
        }
        values_ = std::move(merged);
    } else if (values) {
        values_ = std::move(*values);
    }
    // Reached also when the file is missing or was moved aside: nothing is left there to protect,
    // so saving may go on.
    readBlocked_ = false;
    clearedWhileBlocked_ = false;
    changedWhileBlocked_.clear();
}

}  // namespace engine
