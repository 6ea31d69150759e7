#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "services/server/StatsBackend.h"
#include "services/server/StatsStep.h"
#include "services/server/UserInfo.h"

namespace Solitaire::Scripts::User_Profile {

// Runs statistics steps one after another, first in, first out: a step starts only once every
// step started before it has ended, so no read-change-write loses another's change.
class StatsQueue {
public:
    // Runs `step` in its turn; ends when it ends and fails when it fails.
    engine::Task<> Run(std::function<engine::Task<>()> step);
    // No step running or waiting.
    bool Idle() const { return serving_ == next_; }

private:
    std::uint64_t next_ = 0;     // ticket of the next step started
    std::uint64_t serving_ = 0;  // ticket of the step allowed to run
};

// What came of a change of the record.
enum class StepOutcome {
    Done,     // the server holds it
    Later,    // kept, in order, to run again when the server answers
    Dropped,  // refused for good (logged)
};
struct StepResult {
    StepOutcome outcome = StepOutcome::Later;
    // The record as written, or as it is to be written once the server answers, when known.
    std::optional<UserInfo> record;
};

// The app-wide statistics service: one queue and one backend for the running App.
//
// The changes of the record (pushes, hints and undos spent) that the server could not take (no
// answer, a time-out, a 5xx, a session that could not be renewed) are kept in order and run again,
// first in first out, ahead of every later step: when a later step's turn comes, when the server
// answers another call (Retry), and at start. With a journal file they are kept there too, so they
// survive a quit or a crash. A change is applied once: each write names the version it replaces,
// and a write whose answer never came is checked against the record read back before it is sent
// again.
class StatsService {
public:
    static constexpr const char* kJournalFile = "statistics_queue.json";
    // A journal larger than this is not ours: it is kept aside like a damaged one.
    static constexpr std::size_t kMaxJournalBytes = 1u << 20;

    static StatsService& Current();

    StatsBackend& backend();
    // The backend steps go to from now on. With a journal file, the changes kept in it are read now
    // (ahead of any kept in memory) and run at once.
    void SetBackend(std::unique_ptr<StatsBackend> backend, std::filesystem::path journal = {});
    StatsQueue& queue() { return queue_; }

    // One change in its turn, after every change kept before it.
    engine::Task<StepResult> Change(StatsStep step);
    // Inside a plain step's turn: runs the kept changes first. False when one could not run, so the
    // record on the server is not yet what the game has made of it.
    engine::Task<bool> CatchUp();
    // The server answered: runs the kept changes now, unless steps are running already.
    void Retry();
    // The changes kept, in order.
    std::vector<StatsStep> Waiting() const;

private:
    struct Entry {
        StatsStep step;
        bool due = false;  // its turn has come (or it was kept from before)
        std::optional<StepOutcome> outcome;
        std::optional<UserInfo> record;
    };

    engine::Task<StepOutcome> RunOne(Entry& entry);
    engine::Task<StepOutcome> RunChange(Entry& entry, StatsBackend& backend);
    void Load();
    void Save();

    std::shared_ptr<StatsBackend> backend_;
    StatsQueue queue_;
    std::deque<std::shared_ptr<Entry>> entries_;
    std::filesystem::path journal_;
    bool journalBlocked_ = false;  // there but unreadable: never written over
    bool journalWritten_ = false;  // the file exists, so an emptied queue is written too
};

}  // namespace Solitaire::Scripts::User_Profile
