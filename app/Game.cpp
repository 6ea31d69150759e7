#include "app/Game.h"

#include <csignal>
#include <cstdio>
#include <memory>

#include "app/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StderrCapture.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/store/Files.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/store/StoreLog.h"
#include "toolkit/FuncGOEvents.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

}  // namespace

void PrepareGame(const Options& o, Settings& settings) {
    if (!o.dataDir.empty()) Files::SetDataDir(o.dataDir);
    // The terminal is for what a person should act on; the log file keeps everything.
    Log::SetEchoLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    Log::SetEchoAlertsOnly(!o.verbose);
    if (!Log::OpenFile(Files::DataDir() / "klondike.log"))
        Log::Alert("cannot write the log file in " + Files::DataDir().string());
    // The store may not include the engine's core; its lines (damaged files kept aside, refused
    // writes, settings ignored) reach the log file here, and its warnings, data the player may
    // miss, the terminal too.
    SetStoreLogSink([](StoreLevel level, std::string_view line) {
        if (level == StoreLevel::Info) Log::Info(line);
        else Log::Alert(line);
    });
    settings.LoadFile(Settings::DefaultFile());
    if (!o.settingsFile.empty()) settings.LoadFile(o.settingsFile);
    Settings::SetCurrent(&settings);
    DefineSortingLayers();
    FuncGO::InstallPointerGate();
}

namespace {

int Screenshot(const Options& o) {
    Image frame;
    if (!DrawFirstFrame(o.after.value_or(0.0f), frame, o.width, o.height)) return 1;
    std::string error;
    if (!SavePng(frame, o.screenshot, &error)) {
        Log::Alert("screenshot: " + error);
        return 1;
    }
    return 0;
}

int Headless(const Options& o) {
    Screen::SetSize(o.width, o.height);
    App app;
    app.SetRenderer(std::make_unique<HeadlessRenderer>());
    RegisterScenes();
    SceneManager::LoadScene(0);
    // Real time, as in the window (a server's reply and the launcher's wait for it race as they do
    // there), until the game quits, the asked time has passed or the process is told to stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    app.AddFrameHook(FramePhase::Input, [&app, &o] {
        if (gStop || (o.after && Time::time() >= *o.after)) app.Quit();
    });
    return app.Run(1.0f / kStep);
}

int Windowed(const Options& o) {
    std::string error;
    SdlWindow::Options windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    std::unique_ptr<SdlWindow> window;
    {
        // The display and sound libraries print their start-up complaints: into the log too.
        StderrCapture held;
        window = SdlWindow::Open(windowOptions, &error);
        if (window)
            if (auto mixer = SdlAudioDevice::Open()) Audio::SetDevice(std::move(mixer));
    }
    if (!window) {
        Log::Alert(error + " (use --headless or --screenshot without a display)");
        return 1;
    }
    int code = 0;
    {
        App app;
        app.SetRenderer(std::make_unique<SdlRenderer>(*window));
        app.SetEventSource(std::make_unique<SdlEventSource>(*window));
        RegisterScenes();
        SceneManager::LoadScene(0);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        // Ctrl+C closes the game as the window's close button does.
        app.AddFrameHook(FramePhase::Input, [&app] {
            if (gStop) app.Quit();
        });
        code = app.Run(window->RefreshRate());
    }
    Audio::SetDevice(nullptr);
    return code;
}

}  // namespace

bool DrawFirstFrame(float after, Image& frame, int width, int height) {
    Screen::SetSize(width, height);
    App app;
    auto headless = std::make_unique<HeadlessRenderer>();
    HeadlessRenderer* renderer = headless.get();
    app.SetRenderer(std::move(headless));
    RegisterScenes();
    if (!SceneManager::LoadScene(0)) {
        Log::Alert("screenshot: no first scene");
        return false;
    }
    // The first frame starts the scene; later frames run until the asked game time has passed.
    // Only the last frame is rasterised.
    app.Step(kStep);
    for (int guard = 0; Time::time() + kStep * 0.5f < after && guard < 3600 * 60 && !app.quitRequested(); ++guard)
        app.Step(kStep);
    SoftwareRenderer::Rasterize(renderer->drawList(), Viewport::Current(), frame);
    return true;
}

int RunGame(const Options& o) {
    Settings settings;
    PrepareGame(o, settings);
    // Temporaries of writes that a kill cut short are of no use to anyone.
    Files::RemoveLeftoverTemporaries(Files::DataDir());
    // Saves go to the disk on the writer's thread, so a move never waits for it; the writer
    // outlives the store and finishes what waits when the game ends.
    int code = 0;
    {
        FileWriter writer;
        // The preferences file of the data folder; the game saves it when it is paused, loses focus or quits.
        Prefs prefs(Prefs::DefaultFile());
        prefs.SetWriter(&writer);
        Prefs::SetCurrent(&prefs);
        if (!o.screenshot.empty()) code = Screenshot(o);
        else if (o.headless) code = Headless(o);
        else code = Windowed(o);
        // Whatever way the game ended, what the screens set (also while the game tore down) is kept.
        prefs.Save();
        Prefs::SetCurrent(nullptr);
    }  // the writer's last saves, and what they say, land before the log closes
    Settings::SetCurrent(nullptr);
    Log::CloseFile();
    return code;
}
