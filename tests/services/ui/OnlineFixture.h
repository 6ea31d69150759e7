#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/store/Files.h"
#include "tests/engine/net/RealTimeWait.h"
#include "tests/engine/store/TempDir.h"
#include "tests/fakes/FakeGameServer.h"
#include "tests/services/ServicesFixture.h"

// The services fixture pointed at the loopback fake game server, with a data folder of its own (the
// device id lives there). Its frames let a little real time pass, so the fake's replies arrive.
class OnlineFixture : public ServicesFixture {
public:
    OnlineFixture() : previousDataDir_(engine::Files::DataDir()) {
        engine::Files::SetDataDir(dataDir.path());
        settings.LoadText(fake.SettingsJson());
        engine::SceneManager::Clear();
    }
    ~OnlineFixture() override {
        engine::SceneManager::Clear();
        engine::Files::SetDataDir(previousDataDir_);
    }

    void Frame() {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until `done` holds, for at most `seconds` of real time.
    template <class F>
    bool Until(F done, double seconds = 5.0) {
        return testsupport::UntilInRealTime(done, [this] { Frame(); }, seconds);
    }

    testsupport::TempDir dataDir;
    fakes::FakeGameServer fake;

private:
    std::filesystem::path previousDataDir_;
};
