// The game in its real window loop on a dealt board, for 10 s without input and 10 s with a
// card dragged in circles: CPU seconds per wall second and resident memory. Without a display it
// starts its own Xvfb (software GL, as in CI).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/Scenes.h"
#include "engine/ads/AdOverlay.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "toolkit/base/Locator.h"

namespace {

// Wall time of each phase, so the two phases take 20 s together, besides the set-up.
constexpr double kSeconds = 10.0;

// An Xvfb of our own when no display is set; stopped by its pid.
class OwnXvfb {
public:
    // Starts the server and waits for it through a pipe: with -displayfd, Xvfb picks a free
    // display and writes its number once it accepts connections. If a step fails, DISPLAY stays
    // unset.
    OwnXvfb() {
        // pid_ stays -1 here, so the destructor leaves a display that was already there alone.
        if (std::getenv("DISPLAY")) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached when exec fails, for example with no Xvfb installed. _exit skips the exit
            // handlers and stdio buffers copied from the parent, which would otherwise run or be
            // written twice.
            _exit(127);
        }
        // The parent must drop its write end, or the read below would wait forever when the child
        // dies without writing. If fork itself failed, no writer is left and the read ends at
        // once.
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) return;
        // The server's answer ends in a newline: "99\n" becomes ":99" after the trim.
        std::string display = ":" + std::string(buf, static_cast<size_t>(n));
        while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~OwnXvfb() {
        // The test matters because kill with -1 would signal every process this user may signal. A
        // server that started but gave no number is stopped here too.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie is left behind.
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }

private:
    pid_t pid_ = -1;
};

// User plus kernel time of all threads in this process. An Xvfb started above is a separate
// process, so its drawing work is not counted. For example, 1.5 s user and 0.25 s kernel give
// 1.75.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Reads Linux's own status text, where the value is in kB: "VmRSS: 65536 kB" gives 64. atof skips
// the blanks and stops at the unit. Where the file or the line is missing, the result is 0.
double ResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// A run that stops early leaves ok false and the figures at 0, with the reason in error.
struct Measured {
    double idle = 0, drag = 0, rss = 0;
    bool ok = false;
    std::string error;
};

// One run of the window loop in phases, each `seconds` of wall time long: CPU seconds per wall
// second of each. `begin(i)` starts phase i (from the frame loop), `perFrame(i, t)` runs every
// frame. One run, because a quit ends the App's loop for good.
std::vector<double> RunPhases(engine::App& app, int phases, double seconds, const std::function<void(int)>& begin,
                              const std::function<void(int, double)>& perFrame) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> out;
    int phase = -1;
    Clock::time_point start;
    double cpu0 = 0;
    // The hook holds references to the locals of this function, so it must be removed before the
    // return.
    const int hook = app.AddFrameHook(engine::FramePhase::Input, [&] {
        const auto now = Clock::now();
        // Before the first phase, the elapsed time is set to the full length, so the first frame
        // goes straight into the switch below and starts phase 0.
        const double t = phase < 0 ? seconds : std::chrono::duration<double>(now - start).count();
        if (t >= seconds) {
            // Divides by the time really passed, as a phase ends on the first frame past its
            // limit: 0.5 CPU s over 10.02 s gives 0.0499.
            if (phase >= 0) out.push_back((CpuSeconds() - cpu0) / t);
            // With two phases, the switch happens three times: it starts phase 0, then phase 1,
            // and at the third quits with two results stored.
            if (++phase == phases) {
                app.Quit();
                return;
            }
            if (begin) begin(phase);
            // The clocks are read after begin, so its own cost is left out of the phase it starts.
            start = Clock::now();
            cpu0 = CpuSeconds();
            return;
        }
        if (perFrame) perFrame(phase, t);
    });
    // Real frames at the display's rate, resting when nothing moves.
    app.Run(60.0f);
    app.RemoveFrameHook(hook);
    return out;
}

// Declaration order matters here: the Xvfb guard comes before the window, so the server is stopped
// after the window has closed. The preferences and settings likewise outlive the inner block with
// the App, and their global pointers are cleared before they go.
Measured Measure() {
    Measured m;
    OwnXvfb xvfb;
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("klondike-bench-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir);
    engine::Prefs prefs(dir / "prefs.json");
    engine::Prefs::SetCurrent(&prefs);
    engine::Settings settings;
    settings.LoadFile(engine::Settings::DefaultFile());
    engine::Settings::SetCurrent(&settings);
    DefineSortingLayers();
    {
        auto window = engine::SdlWindow::Open({}, &m.error);
        if (window) {
            // Sound is optional: with no audio device, the run goes on without one.
            if (auto audio = engine::SdlAudioDevice::Open()) engine::Audio::SetDevice(std::move(audio));
            // Declared after the window, so the App with its renderer and event source, which were
            // given that window, is destroyed first.
            engine::App app;
            app.SetRenderer(std::make_unique<engine::SdlRenderer>(*window));
            app.SetEventSource(std::make_unique<engine::SdlEventSource>(*window));
            engine::ui::InstallUi();
            RegisterScenes();
            engine::SceneManager::LoadScene(0);
            auto step = [&](double seconds) {
                for (double t = 0; t < seconds; t += 1.0 / 60.0) app.Step(1.0f / 60.0f);
            };
            // A missing button is passed over silently; a game that did not start shows up below
            // as a missing board.
            auto press = [&](const char* root, const char* path) {
                engine::GameObject* go = engine::GameObject::Find(root);
                engine::Transform* t = go ? go->transform().Find(path) : nullptr;
                if (auto* b = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr) b->Press();
                step(0.3);
            };
            step(8.0);
            press("Daily Challenge Canvas", "Daily Challenge/Panel/Close");
            press("Home Canvas", "Group Control Button/Classic");
            // The new deal's interstitial: closed once the ad network's thread has shown it.
            for (int i = 0; i < 300; ++i) {
                engine::ads::AdOverlay* o = engine::ads::AdOverlay::Find();
                if (o && o->fullScreenOpen()) {
                    o->Close();
                    break;
                }
                app.Step(1.0f / 60.0f);
                // Gives the ad thread wall time. With 300 tries of at least 5 ms, the wait lasts
                // 1.5 s or more, then goes on without an ad.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            step(4.0);
            auto* driver = CoreGame::Locator<GameplaySceneController>::Instance();
            SolitaireGameplayController* board = driver ? driver->SolitaireGameplay.Get() : nullptr;
            if (!board || !board->CardController) {
                m.error = "no dealt board";
            } else {
                // Pressed as it stands if no matching card or no main camera is found.
                engine::Vector2 at{270, 400};
                // Idle, then a face-up card of the last column pressed and moved in circles around it.
                auto begin = [&](int phase) {
                    // Phase 0 gets no input at all, which makes it the idle measurement.
                    if (phase != 1) return;
                    // Taken between the phases, so it shows memory after 10 s of idling, before
                    // the drag.
                    m.rss = ResidentMb();
                    const auto& column = board->Data->Holder.PlayHolders.back().Cards;
                    const SolitaireCardInfo* top = column.empty() ? nullptr : column.back();
                    // Tiles are matched by the address of their card record, so the tile found is
                    // the one showing the last card of that column.
                    for (const auto& tile : board->CardController->Cards)
                        if (tile && top && tile->info == top && engine::Camera::main()) {
                            const engine::Vector3 s =
                                engine::Camera::main()->WorldToScreenPoint(tile->transform().position());
                            at = {s.x, s.y};
                        }
                    // The pointer moves to the card before the button goes down, so the press and
                    // the hover agree on the spot.
                    app.input().InjectMouseMove(at);
                    app.input().InjectMouseDown(0, at);
                };
                auto drag = [&](int phase, double t) {
                    if (phase != 1) return;
                    // A circle of radius 40 at 3 radians a second: one turn takes about 2.1 s, so
                    // a 10 s phase holds nearly five.
                    const engine::Vector2 p{at.x + 40.0f * static_cast<float>(std::cos(t * 3)),
                                            at.y + 40.0f * static_cast<float>(std::sin(t * 3))};
                    app.input().InjectMouseMove(p);
                };
                const std::vector<double> cpu = RunPhases(app, 2, kSeconds, begin, drag);
                // Fewer than two results mean that the loop ended early, for example because the
                // window was closed; the CPU figures then stay 0.
                if (cpu.size() == 2) {
                    m.idle = cpu[0];
                    m.drag = cpu[1];
                }
                // Lets go of the card before the scene is cleared.
                app.input().InjectMouseUp(0, at);
                m.ok = true;
            }
            engine::SceneManager::Clear();
        }
        // The App is already gone here, while the window is still open.
        engine::Audio::SetDevice(nullptr);
    }
    engine::Settings::SetCurrent(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return m;
}

void BM_WindowLoop(benchmark::State& state) {
    Measured m;
    for (auto _ : state) m = Measure();
    if (!m.ok) {
        state.SkipWithError(("no window: " + m.error).c_str());
        return;
    }
    state.counters["idle_cpu_per_s"] = m.idle;
    state.counters["drag_cpu_per_s"] = m.drag;
    state.counters["rss_MB"] = m.rss;
    std::printf("idle %.3f CPU s per s (goal 0.02), dragging %.3f (goal 0.25), resident %.1f MB (goal 64)\n", m.idle,
                m.drag, m.rss);
}
// One iteration, since a single pass takes over 20 s. The reported time covers set-up as well, so
// the counters are the figures to read.
BENCHMARK(BM_WindowLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
