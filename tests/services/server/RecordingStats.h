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
    engine::Task<std::string> ReadRecord() override { co_return stored; }
    engine::Task<bool> WriteRecord(std::string json) override {
        stored = json;
        co_return true;
    }
    engine::Task<bool> ReportScore(std::string board, std::int64_t) override {
        if (reports) reports->push_back(board);
        co_return true;
    }
};

}  // namespace testsupport
