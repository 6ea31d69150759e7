#include "services/server/StatsService.h"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/StoreLog.h"

namespace Solitaire::Scripts::User_Profile {

namespace {
// A change that keeps meeting another version stored gives up for now after this many rounds.
constexpr int kConflictRounds = 3;
constexpr int kJournalFormat = 1;
}  // namespace

engine::Task<> StatsQueue::Run(std::function<engine::Task<>()> step) {
    // With both counters at 0, three calls take tickets 0, 1 and 2, and the third waits until two
    // steps have ended. A step must not await Run itself: the new ticket would wait for that same
    // step.
    const std::uint64_t ticket = next_++;
    if (serving_ != ticket) co_await engine::Until{[this, ticket] { return serving_ == ticket; }};
    // Held back until serving_ has moved on; leaving early would keep every later ticket waiting.
    std::exception_ptr error;
    try {
        co_await step();
    } catch (...) {
        error = std::current_exception();
    }
    ++serving_;  // whatever happened, the next step may go
    if (error) std::rethrow_exception(error);
}

StatsService& StatsService::Current() {
    if (engine::App* app = engine::App::Current()) return app->Service<StatsService>();
    static StatsService detached;  // no App: nothing can be awaited anyway
    engine::Log::Error("Statistics used without a running App");
    return detached;
}

StatsBackend& StatsService::backend() {
    if (!backend_) backend_ = std::make_shared<LocalStatsBackend>();
    return *backend_;
}

void StatsService::SetBackend(std::unique_ptr<StatsBackend> backend, std::filesystem::path journal) {
    backend_ = std::move(backend);
    if (journal.empty() || journal == journal_) return;
    journal_ = std::move(journal);
    journalBlocked_ = false;
    journalWritten_ = false;
    Load();
    Retry();
}

engine::Task<StepResult> StatsService::Change(StatsStep step) {
    auto entry = std::make_shared<Entry>();
    entry->step = std::move(step);
    entries_.push_back(entry);
    Save();
    // A plain pointer in the turn: this frame keeps the entry, and a shared_ptr in a co_await's
    // temporaries is destroyed twice by GCC 12.
    Entry* raw = entry.get();
    co_await queue_.Run([this, raw]() -> engine::Task<> {
        raw->due = true;
        co_await CatchUp();
    });
    co_return StepResult{entry->outcome.value_or(StepOutcome::Later), entry->record};
}

engine::Task<bool> StatsService::CatchUp() {
    // Changes are only added behind, and only removed here (inside the queue), so an index holds.
    std::size_t i = 0;
    while (i < entries_.size() && entries_[i]->due) {
        // Held here and passed by reference, for the same reason.
        std::shared_ptr<Entry> entry = entries_[i];
        const StepOutcome outcome = co_await RunOne(*entry);
        entry->outcome = entry->step.stored ? StepOutcome::Done : outcome;
        if (outcome != StepOutcome::Later) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            Save();
        } else if (entry->step.stored) {
            ++i;  // only its board report waits: the record is whole, later changes may go
        } else {
            co_return false;  // everything behind it waits too, in order
        }
    }
    co_return true;
}

void StatsService::Retry() {
    if (!queue_.Idle() || entries_.empty() || !entries_.front()->due) return;
    // Dropped: it runs on by itself, and CatchUp never fails.
    queue_.Run([this]() -> engine::Task<> { co_await CatchUp(); });
}

std::vector<StatsStep> StatsService::Waiting() const {
    std::vector<StatsStep> out;
    for (const auto& e : entries_) out.push_back(e->step);
    return out;
}

engine::Task<StepOutcome> StatsService::RunOne(Entry& entry) {
    // Kept for the whole step: a backend set meanwhile serves the steps after it.
    std::shared_ptr<StatsBackend> backend = backend_ ? backend_ : std::make_shared<LocalStatsBackend>();
    StatsStep& step = entry.step;
    if (!step.stored) {
        const StepOutcome outcome = co_await RunChange(entry, *backend);
        if (outcome != StepOutcome::Done) co_return outcome;
    }
    if (!step.report) co_return StepOutcome::Done;
    // A board keeps its best score, so sending a report again is harmless.
    const std::string board(LeaderboardName(step.board));
    StatsCall call = StatsCall::Later;
    try {
        call = co_await backend->ReportScore(board, *step.report);
    } catch (const std::exception& e) {
        engine::Log::Info("leaderboard " + board + " not reported: " + e.what());
    }
    if (call == StatsCall::Later) {
        engine::Log::Info("leaderboard " + board + " report kept for later");
        co_return StepOutcome::Later;
    }
    if (call != StatsCall::Done) engine::Log::Warning("leaderboard " + board + " refused the report; not sent again");
    step.report.reset();
    Save();
    co_return StepOutcome::Done;
}

engine::Task<StepOutcome> StatsService::RunChange(Entry& entry, StatsBackend& backend) {
    StatsStep& step = entry.step;
    const std::string name = Describe(step);
    for (int round = 0; round < kConflictRounds; ++round) {
        StoredRecord stored;
        std::optional<StatsReadError> failed;
        try {
            stored = co_await backend.ReadRecord();
        } catch (const StatsReadError& e) {
            failed = e;
        } catch (const std::exception& e) {
            failed = StatsReadError(e.what());
        }
        // A failed read is never taken for a missing record: nothing is changed, reported or written.
        if (failed && failed->lasting) {
            engine::Log::Warning("statistics " + name + " dropped: " + failed->what());
            co_return StepOutcome::Dropped;
        }
        if (failed) {
            engine::Log::Info("statistics " + name + " kept for later: " + failed->what());
            co_return StepOutcome::Later;
        }
        const std::optional<UserInfo> record = stored.text.empty() ? UserInfo{} : UserInfo::FromJson(stored.text);
        if (!record) {
            engine::Log::Warning("statistics " + name + " dropped: the stored record is not ours: " + stored.text);
            co_return StepOutcome::Dropped;
        }
        if (step.sent) {
            // The last write's answer never came: the record read back says whether it was stored.
            const std::optional<UserInfo> sent = UserInfo::FromJson(*step.sent);
            if (sent && !stored.text.empty() && *record == *sent) {
                step.stored = true;
                entry.record = sent;
                Save();
                co_return StepOutcome::Done;
            }
            const bool unchanged = stored.text.empty() ? step.base == "*" : stored.version == step.base;
            if (!unchanged || !sent) step.sent.reset();  // changed meanwhile: made afresh below
        }
        if (!step.sent) {
            UserInfo next = *record;
            step.Apply(next);
            step.sent = next.ToJson();
            step.base = stored.text.empty() ? "*" : stored.version;
        }
        entry.record = UserInfo::FromJson(*step.sent);
        // Kept before it is sent: a crash during the write leaves what the next run must check.
        Save();
        StatsCall call = StatsCall::Later;
        try {
            call = co_await backend.WriteRecord(*step.sent, step.base);
        } catch (const std::exception& e) {
            engine::Log::Info("statistics " + name + " write failed: " + e.what());
        }
        switch (call) {
            case StatsCall::Done:
                step.stored = true;
                Save();
                co_return StepOutcome::Done;
            case StatsCall::Conflict:
                step.sent.reset();
                step.report.reset();
                continue;
            case StatsCall::Refused:
                engine::Log::Warning("statistics " + name + " dropped: the server refused the write");
                co_return StepOutcome::Dropped;
            case StatsCall::Later:
                engine::Log::Info("statistics " + name + " kept for later: the write got no answer");
                Save();
                co_return StepOutcome::Later;
        }
    }
    engine::Log::Info("statistics " + name + " kept for later: the record kept changing");
    co_return StepOutcome::Later;
}

void StatsService::Load() {
    const std::string name = journal_.string();
    engine::ReadResult read = engine::Files::ReadUpTo(journal_, kMaxJournalBytes);
    if (read.status == engine::ReadStatus::Missing) return;
    if (read.status == engine::ReadStatus::Unreadable) {
        journalBlocked_ = true;
        engine::Log::Warning("cannot read the waiting statistics " + name + " (" + read.error +
                             "); left as it is, and what waits now is kept for this run only");
        return;
    }
    journalWritten_ = true;
    const nlohmann::json j = read.status == engine::ReadStatus::Ok
                                 ? nlohmann::json::parse(read.bytes, nullptr, false)
                                 : nlohmann::json();
    auto steps = j.is_object() ? j.find("steps") : j.end();
    if (!j.is_object() || steps == j.end() || !steps->is_array()) {
        const auto aside = engine::Files::KeepAside(journal_);
        engine::Log::Warning("the waiting statistics " + name + " are damaged; " +
                             (aside ? "kept as " + aside->string() : std::string("could not be kept aside")));
        if (!aside) journalBlocked_ = true;
        return;
    }
    std::deque<std::shared_ptr<Entry>> loaded;
    int dropped = 0;
    for (const nlohmann::json& s : *steps) {
        std::optional<StatsStep> step = StatsStep::FromJson(s);
        if (!step) {
            ++dropped;
            continue;
        }
        auto entry = std::make_shared<Entry>();
        entry->step = std::move(*step);
        entry->due = true;
        loaded.push_back(std::move(entry));
    }
    if (dropped > 0) {
        const auto aside = engine::Files::KeepCopyAside(journal_, read.bytes);
        engine::Log::Warning("the waiting statistics " + name + ": " + std::to_string(dropped) +
                             " unreadable steps dropped; original " +
                             (aside ? "kept as " + aside->string() : std::string("could not be kept aside")));
    }
    if (!loaded.empty())
        engine::Log::Info(std::to_string(loaded.size()) + " statistics steps wait for the server from an earlier run");
    entries_.insert(entries_.begin(), loaded.begin(), loaded.end());
}

void StatsService::Save() {
    if (journal_.empty() || journalBlocked_) return;
    if (entries_.empty() && !journalWritten_) return;
    nlohmann::json steps = nlohmann::json::array();
    for (const auto& e : entries_) steps.push_back(e->step.ToJson());
    std::string bytes = nlohmann::json{{"format", kJournalFormat}, {"steps", std::move(steps)}}.dump();
    journalWritten_ = true;
    if (engine::FileWriter* writer = engine::Prefs::Current().Writer()) {
        const std::string name = journal_.string();
        // Told on the writer's thread: the store's log and status take it from there.
        writer->Submit(journal_, std::move(bytes), [name](bool ok) {
            if (!ok) engine::StoreLog("the waiting statistics could not be written to " + name);
            engine::SaveStatus::ReportWrite(name, ok);
        });
        return;
    }
    const bool ok = engine::Files::WriteAtomic(journal_, bytes);
    if (!ok) engine::StoreLog("the waiting statistics could not be written to " + journal_.string());
    engine::SaveStatus::ReportWrite(journal_.string(), ok);
}

}  // namespace Solitaire::Scripts::User_Profile
