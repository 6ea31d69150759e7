#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/Game.h"
#include "app/Options.h"
#include "app/scenes/Scenes.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/Viewport.h"
#include "engine/store/Settings.h"
#include "engine/store/Prefs.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "tests/engine/net/FreePort.h"
#include "tests/services/realserver/RealServerSettings.h"

namespace {

// Puts a program name in front, because the parser takes an array shaped like main's argv. No null
// follows the last argument, so the parser has to stop at the count. The error text is copied out
// on success as well as on failure.
std::optional<Options> Parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "klondike");
    std::string e;
    auto o = ParseOptions(static_cast<int>(args.size()), args.data(), e);
    if (error) *error = e;
    return o;
}

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game as a player starts it, in `dir` with `settings`: it runs until its log file holds
// `marker` (at most `seconds`) and `linger` seconds more, then gets SIGTERM as a desktop session
// sends it at log-out.
struct GameRun {
    bool reached = false;  // the marker came
    int status = -1;       // the exit code
    std::string terminal;  // what it printed on stderr
};
GameRun RunUntilLogged(const std::filesystem::path& dir, const std::string& settings, const std::string& marker,
                   bool headless, double linger = 0.0, double seconds = 60.0) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << settings;
    const std::string dataDir = dir.string(), settingsFile = (dir / "settings.json").string();
    const std::string errFile = (dir / "stderr.txt").string();
    std::vector<std::string> args = {KLONDIKE_EXE, "--data-dir", dataDir, "--settings", settingsFile};
    if (headless) args.push_back("--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") && !v.starts_with("SDL_VIDEODRIVER="))
            envText.emplace_back(v);
    }
    envText.emplace_back("SDL_VIDEODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRun run;
    const int spawned = posix_spawn(&pid, KLONDIKE_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    bool exited = false;
    while (std::chrono::steady_clock::now() < until) {
        if (ReadText(dir / "klondike.log").find(marker) != std::string::npos) {
            run.reached = true;
            std::this_thread::sleep_for(std::chrono::duration<double>(linger));
            break;
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.terminal = ReadText(errFile);
    return run;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(Options, ReadsEveryOption) {
    auto o = Parse({"--data-dir", "/tmp/d", "--settings", "s.json", "--screenshot", "x.png", "--after", "2.5", "--size",
                    "720x960"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 960);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->settingsFile, "s.json");
    EXPECT_EQ(o->screenshot, "x.png");
    EXPECT_FLOAT_EQ(o->after.value(), 2.5f);
    EXPECT_FALSE(o->headless);
    EXPECT_TRUE(Parse({"--headless"})->headless);
    // Without --size the window is 540 by 960.
    EXPECT_EQ(Parse({"--headless"})->width, 540);
    EXPECT_EQ(Parse({"--headless"})->height, 960);
}

TEST(Options, RefusesBadCommandLines) {
    std::string error;
    // In turn: a missing value, times that are no number, negative or too large, an empty folder,
    // an unknown option, then sizes that are malformed or out of range.
    for (auto args : std::vector<std::vector<const char*>>{
             {"--screenshot"}, {"--after", "soon"}, {"--after", "-1"}, {"--after", "1e9"}, {"--data-dir", ""}, {"--fast"},
             {"--size", "540"}, {"--size", "540x"}, {"--size", "x960"}, {"--size", "540x960x2"}, {"--size", "10x960"},
             {"--size", "540x99999"}, {"--size", "-540x960"}}) {
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        // Parse starts each call with an empty message, so one left by an earlier case cannot
        // satisfy this check.
        EXPECT_FALSE(error.empty());
    }
}

// The real executable, headless, without a display: the first scene (the loading screen) drawn to a PNG.
TEST(Klondike, ScreenshotShowsTheLoadingScreen) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto png = dir / "table.png";
    // KLONDIKE_EXE has to be a string literal, since it is joined to its neighbours at compile
    // time. The single quotes keep paths with spaces whole in the shell.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --data-dir '" +
                            dir.string() + "' --screenshot '" + png.string() + "' --after 0.5";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto img = engine::LoadImageFile(png.string());
    // Another window size: the picture has it, felt to the edges.
    const auto tall = dir / "tall.png";
    // The command already names table.png for its screenshot. The second --screenshot appended
    // here has to win, because tall.png is the picture loaded next.
    ASSERT_EQ(std::system((cmd + " --size 540x1170 --screenshot '" + tall.string() + "'").c_str()), 0);
    auto tallImg = engine::LoadImageFile(tall.string());
    // Both pictures are in memory by now, so a failed ASSERT below cannot leave the folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(tallImg);
    EXPECT_EQ(tallImg->width, 540);
    EXPECT_EQ(tallImg->height, 1170);
    // Rows 2 and 1167 lie at the very top and bottom of the 1170 rows. Black or grey bars there
    // would have equal red and green and fail.
    EXPECT_GT(tallImg->At(270, 2)[1], tallImg->At(270, 2)[0] + 20);
    EXPECT_GT(tallImg->At(270, 1167)[1], tallImg->At(270, 1167)[0] + 20);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->height, 960);
    // Felt: green, darker at the edge than in the middle.
    const uint8_t* centre = img->At(270, 640);
    const uint8_t* corner = img->At(4, 956);
    EXPECT_GT(centre[1], centre[0] + 40);
    EXPECT_GT(centre[1], corner[1]);
    // The title above the middle is white text.
    int white = 0;
    // The box holds 240 by 45 = 10800 pixels. Asking for high red and high blue together leaves
    // out the green felt, and more than 300 hits are needed for the title to count as drawn.
    for (int y = 365; y < 410; ++y)
        for (int x = 150; x < 390; ++x) white += img->At(x, y)[0] > 230 && img->At(x, y)[2] > 230;
    EXPECT_GT(white, 300);
}

// --screenshot with no --after saves what the window shows in its first frame: the window backend
// here runs on SDL's dummy video driver, and the draw list it drew is rasterised. On an empty data
// folder that is the launcher's logo on the felt, with no sign-in panel on its way off the screen.
TEST(Klondike, TheScreenshotAtTimeZeroIsTheWindowsFirstFrame) {
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_first_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "shot-data");
    const auto png = dir / "shot.png";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --data-dir '" +
                            (dir / "shot-data").string() + "' --screenshot '" + png.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto shot = engine::LoadImageFile(png.string());
    ASSERT_TRUE(shot);

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Options options;
    options.dataDir = (dir / "window-data").string();
    engine::Settings settings;
    PrepareGame(options, settings);
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::Prefs prefs(engine::Prefs::DefaultFile());
    engine::Prefs::SetCurrent(&prefs);
    engine::Image first;
    {
        std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open({});
        if (!window) GTEST_SKIP() << "no SDL video";
        engine::App app;
        auto renderer = std::make_unique<engine::SdlRenderer>(*window);
        const engine::SdlRenderer* drawn = renderer.get();
        app.SetRenderer(std::move(renderer));
        app.SetEventSource(std::make_unique<engine::SdlEventSource>(*window));
        RegisterScenes();
        engine::SceneManager::LoadScene(0);
        app.Step(1.0f / 60.0f);
        engine::SoftwareRenderer::Rasterize(drawn->drawList(), engine::Viewport::Current(), first);
    }
    engine::Prefs::SetCurrent(nullptr);
    engine::Settings::SetCurrent(nullptr);
    engine::Log::CloseFile();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(shot->width, first.width);
    ASSERT_EQ(shot->height, first.height);
    int differ = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            for (int c = 0; c < 3; ++c) differ += shot->At(x, y)[c] != first.At(x, y)[c];
    EXPECT_EQ(differ, 0);
    // Below the title there is only felt: green, never the grey-blue of a panel.
    int notFelt = 0;
    for (int y = 450; y < first.height - 10; ++y)
        for (int x = 0; x < first.width; ++x) notFelt += first.At(x, y)[1] < first.At(x, y)[0] + 20;
    EXPECT_EQ(notFelt, 0);
}

// --help says where the data folder is and what --headless does; --version prints the version.
TEST(Klondike, HelpAndVersionPrintAndExitZero) {
    auto run = [](const char* option) {
        std::string out;
        FILE* pipe = popen(("'" KLONDIKE_EXE "' " + std::string(option)).c_str(), "r");
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << option;
        return out;
    };
    const std::string help = run("--help");
    EXPECT_NE(help.find("~/.local/share/klondike"), std::string::npos) << help;
    EXPECT_NE(help.find("--headless         runs the game with no window"), std::string::npos) << help;
    EXPECT_EQ(run("--version").rfind("klondike 1.", 0), 0u);
    EXPECT_TRUE(Parse({"--version"})->version);
}

TEST(Klondike, BadOptionsExitWithUsage) {
    EXPECT_NE(std::system("'" KLONDIKE_EXE "' --bogus 2>/dev/null"), 0);
    // A well-formed option can fail too: the folder for the picture does not exist, so the run
    // must not report success.
    EXPECT_NE(std::system("'" KLONDIKE_EXE "' --screenshot /nonexistent/dir/x.png 2>/dev/null"), 0);
}

// The terminal shows only what a person should act on, or every line with --verbose; the log file in
// the data folder has every line either way.
TEST(Klondike, LogLinesGoToTheDataFolderAndTheTerminalShowsWarnings) {
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Runs the game once and returns what it wrote to stderr. The shell truncates stderr.txt at
    // each run, so the quiet and loud texts do not mix, while both runs share the data folder and
    // its log.
    auto run = [&](const char* extra) {
        const auto err = dir / "stderr.txt";
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --data-dir '" +
                                dir.string() + "' --headless --after 0.5 " + extra + " 2>'" + err.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(err);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string quiet = run("");
    const std::string loud = run("--verbose");
    std::ifstream in(dir / "klondike.log");
    const std::string file(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(quiet.find("I "), std::string::npos) << quiet;
    EXPECT_NE(loud.find("I "), std::string::npos);
    EXPECT_NE(file.find(" I "), std::string::npos);
    EXPECT_TRUE(Parse({"--verbose"})->verbose);
}

// The model's own lines (here the draw count of the saved game rebuilt at start) reach the game's
// log, not only a test's sink.
TEST(Klondike, TheModelsLogLinesReachTheGamesLog) {
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_model_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // A saved game with a full card list in NewCardList order, each card stored as its number
        // and type. Moves is present but empty, meaning a game in which nothing has been played
        // yet.
        SolitairePlayingSaveData record;
        record.Difficulity = 3;
        for (const SolitaireCardInfo& card : SolitairePlayingData::NewCardList())
            record.CardList.push_back({card.ValueNumber(), card.TypeNumber()});
        record.Moves.emplace();
        // The record has to be on disk before the game starts, since the child process sees just
        // the file and not this object.
        engine::Prefs prefs(dir / engine::Prefs::kFileName);
        prefs.SetString("SGP", SolitairePlayingSaveData::ToString(record));
        ASSERT_TRUE(prefs.Save());
    }
    // At --after 0.5 the game still shows the loading screen, as the screenshot test relies on, so
    // this run goes on to 9 to let the saved game be rebuilt and logged.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --data-dir '" +
                            dir.string() + "' --screenshot '" + (dir / "shot.png").string() + "' --after 9 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "klondike.log");
    const std::string file(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    EXPECT_NE(file.find("Difficulity 3"), std::string::npos) << file;
}

// A write or a download killed before its rename leaves a temporary file; the next start removes ours only.
TEST(Klondike, LeftoverTemporaryFilesAreRemovedAtStart) {
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_tmp_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(dir / "Downloads" / "Background");
    const char* ours[] = {".prefs.json.tmp.Ab12Cd", ".userprofile.tmp.Zz09yx", "Downloads/Background/.bg3.jpg.part-Qw12er"};
    const char* theirs[] = {"notes.tmp.txt", ".prefs.json.tmp.short", "Downloads/Background/bg3.jpg"};
    for (const char* name : ours) std::ofstream(dir / name) << "half written";
    for (const char* name : theirs) std::ofstream(dir / name) << "someone else's";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --data-dir '" +
                            dir.string() + "' --headless --after 0.2 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    for (const char* name : ours) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const char* name : theirs) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    std::filesystem::remove_all(dir);
}

// The store's own lines (a damaged file kept aside, settings ignored) reach the game's log.
TEST(Klondike, TheStoresLogLinesReachTheGamesLog) {
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_store_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / engine::Prefs::kFileName) << "{\"int\": {\"currentlv\": 4";
    std::ofstream(dir / "settings.json") << "[1, 2]";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --data-dir '" +
                            dir.string() + "' --settings '" + (dir / "settings.json").string() +
                            "' --headless --after 0.2 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "klondike.log");
    const std::string file(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    EXPECT_NE(file.find("W preferences " + (dir / engine::Prefs::kFileName).string() + " are damaged; kept as"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("are not a JSON object; ignored"), std::string::npos) << file;
}

// An ordinary start with no game server, in the window (whose display and sound libraries print
// complaints of their own): the home screen comes, the terminal has one line in words, and no step of
// the start ends in an unhandled error.
TEST(Klondike, AnOfflineStartSaysOneLineInWordsAndNothingElse) {
    const int port = testsupport::FreePort();
    ASSERT_GT(port, 0);
    const auto dir = std::filesystem::temp_directory_path() / ("klondike_offline_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The gameplay screen's start, then a moment on the home screen while it and home read the server.
    const GameRun run =
        RunUntilLogged(dir, "{\"server_port\": " + std::to_string(port) + "}", "start game ", false, 2.0);
    const std::string file = ReadText(dir / "klondike.log");
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(run.reached) << file;
    EXPECT_NE(file.find("home: account read failed"), std::string::npos) << file;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.terminal, "no game server at 127.0.0.1:" + std::to_string(port) + "; playing offline\n");
    EXPECT_LE(Lines(run.terminal), 1);
    EXPECT_EQ(file.find("Unhandled error"), std::string::npos) << file;
}

// Signed in at start on the real server, the launcher shows the play hub (which sets its
// preferences); SIGTERM there, in the window or headless, still saves them, and the terminal stays
// empty.
TEST(RealServerGame, ASignalOnThePlayHubSavesThePreferencesItSet) {
    const auto server = RealServerSettings();
    if (!server) GTEST_SKIP() << "no game server (run through scripts/game-server)";
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        const auto dir = std::filesystem::temp_directory_path() /
                         ("klondike_hub_" + std::to_string(getpid()) + (headless ? "_h" : "_w"));
        std::filesystem::remove_all(dir);
        const GameRun run = RunUntilLogged(dir, *server, "jorv.keld AddGameButton", headless);
        const std::string file = ReadText(dir / "klondike.log");
        std::optional<engine::Prefs> prefs;
        if (std::filesystem::exists(dir / engine::Prefs::kFileName)) prefs.emplace(dir / engine::Prefs::kFileName);
        std::filesystem::remove_all(dir);
        EXPECT_TRUE(run.reached) << file;
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.terminal, "");
        EXPECT_NE(file.find("signed in as "), std::string::npos);
        ASSERT_TRUE(prefs) << "saved on the way out";
        EXPECT_EQ(prefs->GetInt("CHANGE_USERNAME"), 1);
        EXPECT_EQ(prefs->GetInt("TYPE_AUTHEN"), 1);
    }
}
