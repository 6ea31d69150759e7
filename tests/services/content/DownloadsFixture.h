/*
 * Sets up the surroundings a download test runs in. The constructor makes a temporary root, then
 * points the engine's shared data folder, preferences and settings at it or at members of the
 * fixture, and subscribes to the log. The destructor undoes this in reverse order while those
 * members are still alive. Tests reach the server through its own member, check files with the
 * static helpers and search the collected log lines.
 */
#pragma once

// NetFixture's App (frames in real time, so replies from server threads arrive) with a fresh data
// folder, in-memory preferences, settings pointing at a loopback content server, and the log kept.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/services/content/ContentServer.h"

class DownloadsFixture : public NetFixture {
  public:
    DownloadsFixture() {
        // mkdtemp writes the unique suffix over the six X in place, so it needs a writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "downloads-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        // Read before the override below, so that the destructor can put it back.
        oldDataDir_ = engine::Files::DataDir();
        engine::Files::SetDataDir(root / "data");
        app.SetRenderer(std::make_unique<engine::HeadlessRenderer>());
        engine::Prefs::SetCurrent(&prefs);
        // Base() ends without a slash, so the setting adds the one that separates it from the
        // paths.
        settings.LoadText(R"({"content_server_url": ")" + content.Base() + R"(/"})");
        engine::Settings::SetCurrent(&settings);
        logId_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    }
    ~DownloadsFixture() override {
        // The subscriber captures this and appends to the log member, so it has to go before that
        // member is destroyed.
        engine::Log::Unsubscribe(logId_);
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Files::SetDataDir(oldDataDir_);
        // With an error code a failed cleanup does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    bool Logged(std::string_view part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string ReadText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteText(const std::filesystem::path& p, std::string_view text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every name in a folder (temporary files included); empty when the folder is missing.
    static std::vector<std::string> Names(const std::filesystem::path& dir) {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
        return out;
    }

    ContentServer content;
    std::filesystem::path root;
    engine::Prefs prefs;
    engine::Settings settings;
    std::vector<std::string> log;

  private:
    std::filesystem::path oldDataDir_;
    int logId_ = 0;
};
