/*
 * Gives each test an engine with its outside connections replaced, and puts the global ones back
 * afterwards. SetUp points the data folder, preferences and audio at objects of the fixture's own
 * and then creates the app; a test steps that app and reads back the recorded sounds and log
 * lines. TearDown takes things apart from the scenes outward. A derived fixture that overrides
 * either method has to call this one too.
 */
#pragma once
// A headless app stepped at a fixed 1/60 s, with a fresh data folder, an in-memory preference
// store, a recording sound device and a sound table whose clips carry their own names.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/os/Os.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "table/effects/Sounds.h"
#include "tests/engine/store/TempDir.h"
#include "toolkit/base/Locator.h"

class FlowFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::SetEcho(false);
        // The callback captures `this`, so it has to be unsubscribed before the fixture goes away.
        logId = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            logs.push_back({level, std::string(line)});
        });
        previousDir = engine::Files::DataDir();
        engine::Files::SetDataDir(dir.path());
        engine::Prefs::SetCurrent(&prefs);
        engine::Screen::SetSize(540, 960);
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        // Ownership moves to the audio system on the next line, so this pointer is kept to read
        // the recording. It must not be used once TearDown has replaced the device; `renderer`
        // likewise lives only as long as the app.
        audio = device.get();
        engine::Audio::SetDevice(std::move(device));
        app = std::make_unique<engine::App>();
        auto r = std::make_unique<engine::HeadlessRenderer>();
        renderer = r.get();
        app->SetRenderer(std::move(r));
        engine::ui::InstallUi();
    }

    void TearDown() override {
        // Scenes are cleared while the app, the device and the preferences still exist, so objects
        // being destroyed can still reach them.
        engine::SceneManager::Clear();
        app.reset();
        engine::Audio::SetDevice(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Files::SetDataDir(previousDir);
        engine::os::SetKeepScreenAwake(false);
        engine::Log::Unsubscribe(logId);
        engine::Log::SetEcho(true);
    }

    // A sound table whose clips are named after their fields.
    Sounds* MakeSounds() {
        auto* sounds = engine::GameObject::Create("Sounds")->AddComponent<Sounds>();
        auto clip = [](const char* name) {
            auto c = std::make_shared<engine::AudioClip>();
            c->name = name;
            // Sixteen constant samples are enough, since the tests look only at the clip's name.
            c->pcm.assign(16, engine::AudioClip::ToPcm(0.1f));
            return c;
        };
        sounds->Btn_Clicked = clip("Btn_Clicked");
        sounds->Popup = clip("Popup");
        sounds->Popup_Open = clip("Popup_Open");
        sounds->Popup_Close = clip("Popup_Close");
        return sounds;
    }

    // Names the one-shot sounds in the order they were played. The list grows through the whole
    // test unless `audio->oneShots` is cleared.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : audio->oneShots) names.push_back(p.clip);
        return names;
    }

    // Matches a whole line and not a part of one.
    bool Logged(std::string_view line) const {
        for (const auto& l : logs)
            if (l.second == line) return true;
        return false;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame. For 3.3 s the division can come out just under 198,
    // and plain truncation would then lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    testsupport::TempDir dir;
    engine::Prefs prefs;
    std::unique_ptr<engine::App> app;
    engine::HeadlessRenderer* renderer = nullptr;
    engine::RecordingAudioDevice* audio = nullptr;
    std::vector<std::pair<engine::LogLevel, std::string>> logs;

private:
    // The folder in force before the test, which TearDown restores.
    std::filesystem::path previousDir;
    int logId = 0;
};
