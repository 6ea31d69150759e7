// The game in its real window loop and renderer, on a dealt board. Without a display each run
// starts its own Xvfb (software GL, as in CI). The figures are the counters; the time columns
// would only say how long the runs were, so they are not printed.
//   BM_WindowLoop: 10 s without input and 10 s with a card dragged in circles: CPU seconds per
//     wall second of each, and resident memory on the dealt board.
//   BM_ResidentMemoryInPlay: ten minutes of play (stock taps, drags, hints, new games, settings)
//     with the game's clock running four times as fast: resident memory on the dealt board, after
//     each minute, and where it ends.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Viewport.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "toolkit/base/Locator.h"

namespace {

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

// The bytes the heap has handed out and not had back (resident memory beyond their growth is
// heap in pieces, or memory outside the heap).
double HeapInUseMb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1048576.0;
}

void StepFor(engine::App& app, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) app.Step(1.0f / 60.0f);
}

// The board on show; a new game deals on a new one.
SolitaireGameplayController* Board() {
    auto* driver = CoreGame::Locator<GameplaySceneController>::Instance();
    SolitaireGameplayController* board = driver ? driver->SolitaireGameplay.Get() : nullptr;
    return board && board->CardController && board->Data ? board : nullptr;
}

// The game as the executable starts it, in a real window, taken to a dealt classic board; `play`
// then runs with the App and the board. False, with `error`, when there was no window or board.
bool OnDealtBoard(std::string& error,
                  const std::function<void(engine::App&, SolitaireGameplayController&)>& play) {
    OwnXvfb xvfb;
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("klondike-bench-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir);
    engine::Prefs prefs(dir / "prefs.json");
    engine::Prefs::SetCurrent(&prefs);
    engine::Settings settings;
    settings.LoadFile(engine::Settings::DefaultFile());
    engine::Settings::SetCurrent(&settings);
    DefineSortingLayers();
    bool ok = false;
    {
        auto window = engine::SdlWindow::Open({}, &error);
        if (window) {
            if (auto audio = engine::SdlAudioDevice::Open()) engine::Audio::SetDevice(std::move(audio));
            engine::App app;
            app.SetRenderer(std::make_unique<engine::SdlRenderer>(*window));
            app.SetEventSource(std::make_unique<engine::SdlEventSource>(*window));
            engine::ui::InstallUi();
            RegisterScenes();
            engine::SceneManager::LoadScene(0);
            auto press = [&](const char* root, const char* path) {
                engine::GameObject* go = engine::GameObject::Find(root);
                engine::Transform* t = go ? go->transform().Find(path) : nullptr;
                if (auto* b = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr) b->Press();
                StepFor(app, 0.3);
            };
            StepFor(app, 8.0);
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
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            StepFor(app, 4.0);
            SolitaireGameplayController* board = Board();
            if (!board) {
                error = "no dealt board";
            } else {
                play(app, *board);
                ok = true;
            }
            engine::SceneManager::Clear();
        }
        engine::Audio::SetDevice(nullptr);
    }
    engine::Settings::SetCurrent(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ok;
}

// Where a card shows on the window (pixels, y up).
engine::Vector2 ScreenOf(SolitaireGameplayController& board, const SolitaireCardInfo* card) {
    if (!card || !engine::Camera::main()) return {};
    for (const auto& tile : board.CardController->Cards)
        if (tile && tile->info == card) {
            const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(tile->transform().position());
            return {s.x, s.y};
        }
    return {};
}

// ---- BM_WindowLoop ----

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

void BM_WindowLoop(benchmark::State& state) {
    constexpr double kSeconds = 10.0;
    double idle = 0, drag = 0, rss = 0;
    std::string error;
    bool ok = false;
    for (auto _ : state) {
        ok = OnDealtBoard(error, [&](engine::App& app, SolitaireGameplayController& board) {
            engine::Vector2 at{270, 400};
            // Idle, then a face-up card of the last column pressed and moved in circles around it.
            auto begin = [&](int phase) {
                if (phase != 1) return;
                rss = ResidentMb();
                const auto& column = board.Data->Holder.PlayHolders.back().Cards;
                if (!column.empty()) at = ScreenOf(board, column.back());
                app.input().InjectMouseMove(at);
                app.input().InjectMouseDown(0, at);
            };
            auto move = [&](int phase, double t) {
                if (phase != 1) return;
                app.input().InjectMouseMove({at.x + 40.0f * static_cast<float>(std::cos(t * 3)),
                                             at.y + 40.0f * static_cast<float>(std::sin(t * 3))});
            };
            const std::vector<double> cpu = RunPhases(app, 2, kSeconds, begin, move);
            if (cpu.size() == 2) idle = cpu[0], drag = cpu[1];
            app.input().InjectMouseUp(0, at);
        });
    }
    if (!ok) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    state.counters["idle_cpu_per_s"] = idle;
    state.counters["drag_cpu_per_s"] = drag;
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_WindowLoop)->Iterations(1)->Unit(benchmark::kSecond);

// ---- BM_ResidentMemoryInPlay ----

// The active button whose caption reads `caption` (the first found), or null.
engine::ui::Button* ButtonCaptioned(const std::string& caption) {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (auto& root : scene->Roots())
            for (auto* text : root->GetComponentsInChildren<engine::ui::Text>())
                if (text->text == caption && text->gameObject().activeInHierarchy())
                    for (engine::GameObject* go = &text->gameObject(); go; go = go->parentObject())
                        if (auto* b = go->GetComponent<engine::ui::Button>()) return b;
    return nullptr;
}

// A player's hand: presses, releases and drags injected as mouse input, paced by the game's clock.
class Player {
public:
    explicit Player(engine::App& app) : app_(app) {}

    // One frame: the drag under way moves on, else the next action runs once its time has come.
    void Frame() {
        const double now = engine::Time::timeAsDouble();
        CloseAd();
        if (dragging_) {
            const double k = std::min(1.0, (now - dragStart_) / kDragSeconds);
            const engine::Vector2 p{from_.x + (to_.x - from_.x) * static_cast<float>(k),
                                    from_.y + (to_.y - from_.y) * static_cast<float>(k)};
            app_.input().InjectMouseMove(p);
            if (k >= 1.0) {
                app_.input().InjectMouseUp(0, p);
                dragging_ = false;
            }
            return;
        }
        if (escapeHeld_) {
            app_.input().InjectKey(engine::KeyCode::Escape, false);
            escapeHeld_ = false;
        }
        if (now < nextAt_) return;
        if (actions_.empty()) Plan();
        const auto [act, wait] = actions_.front();
        actions_.pop_front();
        act();
        nextAt_ = now + wait;
    }

private:
    static constexpr double kDragSeconds = 0.5;

    // One round of play; every third opens the settings, every fifth deals a new game.
    void Plan() {
        ++round_;
        for (int i = 0; i < 3; ++i) actions_.push_back({[this] { TapStock(); }, 0.8});
        actions_.push_back({[this] { DragCard(); }, 1.0});
        actions_.push_back({[this] { Press("Hint"); }, 2.5});
        // No hint left: the offer of a video, watched one time and declined the next.
        actions_.push_back({[this] { Press(round_ % 2 ? "Watch Video" : "Cancel"); }, 2.0});
        actions_.push_back({[this] { Press("Undo"); }, 1.0});
        actions_.push_back({[this] { Press("Cancel"); }, 1.0});
        if (round_ % 3 == 0) {
            actions_.push_back({[this] { Press("Settings"); }, 1.0});
            actions_.push_back({[this] { Press("Options"); }, 1.0});
            actions_.push_back({[this] { PressToggle(); }, 0.8});
            actions_.push_back({[this] { Escape(); }, 1.0});
            actions_.push_back({[this] { Press("Continue"); }, 1.0});
        }
        if (round_ % 5 == 0) {
            actions_.push_back({[this] { Press("New"); }, 1.0});
            actions_.push_back({[this] { Press("Random Deal"); }, 3.0});
        }
    }
    void Click(engine::Vector2 at) {
        app_.input().InjectMouseMove(at);
        app_.input().InjectMouseDown(0, at);
        app_.input().InjectMouseUp(0, at);
    }
    void Press(const std::string& caption) {
        engine::ui::Button* b = ButtonCaptioned(caption);
        auto* rt = b ? b->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rt) return;
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        Click({vp.ViewToScreenX((c[0].x + c[2].x) / 2), vp.ViewToScreenY((c[0].y + c[2].y) / 2)});
    }
    // The first ON/OFF switch of the settings (music or sound).
    void PressToggle() {
        if (ButtonCaptioned("ON")) Press("ON");
        else Press("OFF");
    }
    void Escape() {
        app_.input().InjectKey(engine::KeyCode::Escape, true);
        escapeHeld_ = true;
    }
    void TapStock() {
        SolitaireGameplayController* board = Board();
        if (!board) return;
        const SolitaireHolderInfo& stock = board->Data->Holder.Stock();
        if (stock.Top()) stockAt_ = ScreenOf(*board, stock.Top());
        if (stockAt_.x != 0 || stockAt_.y != 0) Click(stockAt_);  // an empty stock turns the waste over
    }
    // The top card of one column dragged onto the top of the next, wherever it lands.
    void DragCard() {
        SolitaireGameplayController* board = Board();
        if (!board) return;
        auto& columns = board->Data->Holder.PlayHolders;
        for (int tries = 0; tries < 7; ++tries, ++column_) {
            const SolitaireCardInfo* card = columns[column_ % 7].Top();
            const SolitaireCardInfo* onto = columns[(column_ + 1) % 7].Top();
            if (!card || !onto) continue;
            from_ = ScreenOf(*board, card);
            to_ = ScreenOf(*board, onto);
            ++column_;
            app_.input().InjectMouseMove(from_);
            app_.input().InjectMouseDown(0, from_);
            dragging_ = true;
            dragStart_ = engine::Time::timeAsDouble();
            return;
        }
    }
    // Full-screen ads are closed once they can be (a video once it has run).
    void CloseAd() {
        engine::ads::AdOverlay* o = engine::ads::AdOverlay::Find();
        if (!o || !o->fullScreenOpen()) {
            adSince_ = -1;
            return;
        }
        const double now = engine::Time::realtimeAsDouble();
        if (adSince_ < 0) adSince_ = now;
        if (o->rewardEarned() || now - adSince_ > engine::ads::AdOverlay::kInterstitialSeconds + 0.5) o->Close();
    }

    engine::App& app_;
    std::deque<std::pair<std::function<void()>, double>> actions_;  // what to do, then seconds to wait
    double nextAt_ = 0;
    int round_ = 0;
    int column_ = 0;
    engine::Vector2 stockAt_;
    bool dragging_ = false;
    double dragStart_ = 0;
    engine::Vector2 from_, to_;
    bool escapeHeld_ = false;
    double adSince_ = -1;
};

void BM_ResidentMemoryInPlay(benchmark::State& state) {
    constexpr int kMinutes = 10;
    constexpr float kSpeed = 4.0f;  // the game's clock runs this many times as fast as the wall's
    std::vector<double> rss;        // on the dealt board, then after each minute of play
    std::vector<double> heap;
    std::string error;
    bool ok = false;
    for (auto _ : state) {
        rss.clear();
        heap.clear();
        ok = OnDealtBoard(error, [&](engine::App& app, SolitaireGameplayController&) {
            Player player(app);
            double next = -1;
            const int hook = app.AddFrameHook(engine::FramePhase::Input, [&] {
                const double now = engine::Time::timeAsDouble();
                if (next < 0) {
                    engine::Time::SetTimeScale(kSpeed);
                    rss.push_back(ResidentMb());
                    heap.push_back(HeapInUseMb());
                    next = now + 60.0;
                }
                if (now >= next) {
                    rss.push_back(ResidentMb());
                    heap.push_back(HeapInUseMb());
                    next += 60.0;
                    if (static_cast<int>(rss.size()) > kMinutes) {
                        app.Quit();
                        return;
                    }
                }
                player.Frame();
            });
            app.Run(60.0f);
            app.RemoveFrameHook(hook);
            engine::Time::SetTimeScale(1.0f);
        });
    }
    if (!ok || rss.size() < 2) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    state.counters["rss_dealt_MB"] = rss.front();
    state.counters["rss_end_MB"] = rss.back();
    state.counters["growth_MB"] = rss.back() - rss.front();
    // How far it still moved over the last half: near 0 once it has settled.
    state.counters["growth_last_5min_MB"] = rss.back() - rss[rss.size() / 2];
    for (size_t m = 1; m < rss.size(); ++m) state.counters["rss_min" + std::to_string(m) + "_MB"] = rss[m];
    state.counters["heap_growth_MB"] = heap.back() - heap.front();
}
BENCHMARK(BM_ResidentMemoryInPlay)->Iterations(1)->Unit(benchmark::kSecond);

// The console shows each run's name and counters only.
class CountersOnly : public benchmark::ConsoleReporter {
public:
    CountersOnly() : benchmark::ConsoleReporter(OO_None) {}

protected:
    void PrintHeader(const Run&) override {}
    void PrintRunData(const Run& run) override {
        std::ostream& out = GetOutputStream();
        out << run.benchmark_name();
        if (run.error_occurred) out << "  ERROR: " << run.error_message;
        for (const auto& [name, counter] : run.counters) {
            char value[32];
            std::snprintf(value, sizeof value, "%.4g", counter.value);
            out << "  " << name << "=" << value;
        }
        out << "\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Another format asked for (json, csv) is Google Benchmark's own.
    bool console = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) console = std::strcmp(argv[i] + 19, "console") == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CountersOnly counters;
    if (console) benchmark::RunSpecifiedBenchmarks(&counters);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
