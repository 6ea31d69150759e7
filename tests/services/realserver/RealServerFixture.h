#pragma once
// The services fixture pointed at the game server scripts/game-server started, with a data folder
// of its own (the device id lives there). Its frames let a little real time pass, so the server's
// replies arrive.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Task.h"
#include "engine/store/Files.h"
#include "services/server/NakamaClient.h"
#include "tests/engine/net/RealTimeWait.h"
#include "tests/engine/store/TempDir.h"
#include "tests/services/ServicesFixture.h"

class RealServerFixture : public ServicesFixture {
protected:
    // Loads `settingsText`, moves into the test's own data folder and points the client at the
    // server the settings name.
    void Connect(const std::string& settingsText) {
        settings.LoadText(settingsText);
        previousDataDir_ = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
        client.Excute(Script::KestrinModule::Scripts::ServerInfo::FromSettings());
    }
    void TearDown() override {
        if (!previousDataDir_.empty()) engine::Files::SetDataDir(previousDataDir_);
    }
    template <class F>
    bool Until(F done, double seconds = 10.0) {
        return testsupport::UntilInRealTime(done,
                                            [this] {
                                                Step();
                                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                            },
                                            seconds);
    }
    template <class T>
    T Await(engine::Task<T>& task) {
        EXPECT_TRUE(Until([&] { return task.IsDone(); }));
        return task.Result();
    }

    testsupport::TempDir dataDir;
    Script::KestrinModule::Scripts::NakamaClient client;

private:
    std::filesystem::path previousDataDir_;
};
