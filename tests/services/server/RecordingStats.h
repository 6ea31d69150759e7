#pragma once
// A statistics backend for the game's own tests: the record kept in memory, the boards reported to
// listed in order in `reports` when one is given (the list outlives the backend, which the
// service owns).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "services/server/StatsBackend.h"

namespace testsupport {

class RecordingStats : public Solitaire::Scripts::User_Profile::StatsBackend {
public:
    std::vector<std::string>* reports = nullptr;
    std::string stored;
    engine::Task<Solitaire::Scripts::User_Profile::StoredRecord> ReadRecord() override {
        co_return Solitaire::Scripts::User_Profile::StoredRecord{stored, {}};
    }
    engine::Task<Solitaire::Scripts::User_Profile::StatsCall> WriteRecord(std::string json, std::string) override {
        stored = json;
        co_return Solitaire::Scripts::User_Profile::StatsCall::Done;
    }
    engine::Task<Solitaire::Scripts::User_Profile::StatsCall> ReportScore(std::string board, std::int64_t) override {
        if (reports) reports->push_back(board);
        co_return Solitaire::Scripts::User_Profile::StatsCall::Done;
    }
};

}  // namespace testsupport
