#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "tests/engine/net/RealTimeWait.h"

// A headless App whose frames pass in real time, so replies from a server thread arrive.
class NetFixture : public ::testing::Test {
public:
    NetFixture() { engine::Log::SetEcho(false); }
    ~NetFixture() override { engine::Log::SetEcho(true); }

    void Frame() {
        app.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until `done` holds, for at most `seconds` of real time.
    template <class F>
    bool Until(F done, double seconds = 5.0) {
        return testsupport::UntilInRealTime(done, [this] { Frame(); }, seconds);
    }
    template <class T>
    bool Finish(engine::Task<T>& task, double seconds = 5.0) {
        return Until([&] { return task.IsDone(); }, seconds);
    }

    engine::App app;
};
