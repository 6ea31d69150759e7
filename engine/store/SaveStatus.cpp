/*
 * Keeps one table of troubled files behind a mutex, shared by whichever threads report or read. A
 * name missing from the table counts as Saving, so a good report erases its entry and a bad one
 * overwrites it.
 */
#include "engine/store/SaveStatus.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

namespace {

struct Reports {
    std::mutex mutex;
    std::map<std::string, SaveStatus::State, std::less<>> byFile;
    int keptAside = 0;
};

Reports& All() {
    static Reports r;
    return r;
}

void Set(std::string_view file, SaveStatus::State state) {
    Reports& r = All();
    std::lock_guard lock(r.mutex);
    if (state == SaveStatus::State::Saving) {
        if (auto it = r.byFile.find(file); it != r.byFile.end()) r.byFile.erase(it);
    } else {
        r.byFile.insert_or_assign(std::string(file), state);
    }
}

}  // namespace

void SaveStatus::ReportWrite(std::string_view file, bool ok) {
    // The last report for a name wins, so a write that succeeds also clears an earlier Unreadable.
    Set(file, ok ? State::Saving : State::Failing);
}

void SaveStatus::ReportUnreadable(std::string_view file, bool unreadable) {
    Set(file, unreadable ? State::Unreadable : State::Saving);
}

void SaveStatus::ReportKeptAside(std::string_view) {
    Reports& r = All();
    std::lock_guard lock(r.mutex);
    ++r.keptAside;
}

int SaveStatus::KeptAsideCount() {
    Reports& r = All();
    std::lock_guard lock(r.mutex);
    return r.keptAside;
}

SaveStatus::State SaveStatus::Current() {
    Reports& r = All();
    std::lock_guard lock(r.mutex);
    // Relies on State being declared from best to worst: with one file Failing (1) and another
    // Unreadable (2), the result is Unreadable.
    State worst = State::Saving;
    for (const auto& [file, state] : r.byFile)
        if (static_cast<int>(state) > static_cast<int>(worst)) worst = state;
    return worst;
}

void SaveStatus::Reset() {
    Reports& r = All();
    std::lock_guard lock(r.mutex);
    r.byFile.clear();
    r.keptAside = 0;
}

}  // namespace engine
