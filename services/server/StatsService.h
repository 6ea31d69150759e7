#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "services/server/StatsBackend.h"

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

// The app-wide statistics service: one queue and one backend for the running App.
class StatsService {
public:
    static StatsService& Current();

    StatsBackend& backend();
    // The real server client replaces the local stand-in here.
    void SetBackend(std::unique_ptr<StatsBackend> backend) { backend_ = std::move(backend); }
    StatsQueue& queue() { return queue_; }

private:
    std::unique_ptr<StatsBackend> backend_;
    StatsQueue queue_;
};

}  // namespace Solitaire::Scripts::User_Profile
