// Kill -9 trials of the saved game: the headless game, saving as the game does (preferences on the
// writer thread), plays a classic deal one move every few frames at 60 frames a second and says
// which moves the screen has shown; it is killed with SIGKILL at a random moment. Each trial then
// reads the preferences file as the next start would: it must parse (else: corrupt), and its saved
// game must hold every move shown before the kill (else: shown moves lost). A move counts as shown
// one frame after the frame that made it, when a window would have put that frame on the screen.
//
//   store_kill_trials [TRIALS]      (default 100)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/HeadlessGame.h"
#include "engine/core/App.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Prefs.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingSaveData.h"

namespace {

constexpr float kFrame = bench::HeadlessGame::kFrame;
constexpr int kFramesPerMove = 3;

// The game under test: never returns; tells `out` "shown N" as moves reach the screen.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, int out) {
    engine::FileWriter writer;
    bench::HeadlessGame game(&writer, dir);
    SolitaireGameplayController* board = game.StartClassic() ? game.Board() : nullptr;
    if (!board || !board->Data) std::_Exit(4);
    engine::App& app = game.app();

    // Real time from here: one frame every 1/60 s.
    auto next = std::chrono::steady_clock::now();
    size_t made = 0;  // moves made in the frame before this one, shown now
    for (long frame = 0;; ++frame) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        if (made > 0) {
            const std::string line = "shown " + std::to_string(made) + "\n";
            if (::write(out, line.data(), line.size()) < 0) std::_Exit(5);
        }
        if (frame % kFramesPerMove == 0) {
            auto move = board->GetFirstHintInfo();
            const bool faceDownStock = move && move->From->type == SolitaireHolderInfo::Type::Reverse && move->FromOffset > 0;
            SolitairePlayingData::MoveInfo m = move && !faceDownStock ? *move : board->Data->Holder.GetReverseMove(board->Data->Difficulity);
            if (!board->Data->Holder.isMoveCorrect(m)) std::_Exit(6);  // nothing left to play
            board->MoveCard(m);
        }
        app.Step(kFrame);
        made = board->Data->Moves.size();
    }
}

struct Outcome {
    bool corrupt = false;
    long shown = 0;  // the last move the screen showed before the kill
    long saved = -1; // moves in the saved game read back; -1 none
};

Outcome Trial(std::mt19937& random) {
    char tmpl[] = "/tmp/klondike-kill-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    int fds[2];
    if (::pipe(fds) != 0) std::exit(2);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        PlayUntilKilled(dir, fds[1]);
    }
    ::close(fds[1]);
    Outcome outcome;
    // Kill at a random moment between 0.2 s and 2.5 s after the first move is shown.
    const auto wait = std::chrono::microseconds(std::uniform_int_distribution<int>(200000, 2500000)(random));
    std::string buffered;
    auto readShown = [&](bool block) {
        char chunk[256];
        for (;;) {
            if (!block) {
                fd_set set;
                FD_ZERO(&set);
                FD_SET(fds[0], &set);
                timeval none{0, 0};
                if (::select(fds[0] + 1, &set, nullptr, nullptr, &none) <= 0) return;
            }
            const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
            if (n <= 0) return;
            buffered.append(chunk, static_cast<size_t>(n));
            for (size_t at; (at = buffered.find('\n')) != std::string::npos; buffered.erase(0, at + 1))
                outcome.shown = std::max(outcome.shown, std::atol(buffered.c_str() + 6));
            if (block) return;
        }
    };
    readShown(true);  // the first move on the screen
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(100, 3000)(random)));
        readShown(false);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    readShown(false);  // what it said before it died was on the screen
    ::close(fds[0]);

    std::ifstream in(dir / engine::Prefs::kFileName, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto values = engine::Prefs::Parse(bytes);
    if (!values) {
        outcome.corrupt = true;
    } else if (auto it = values->find("SGP"); it != values->end()) {
        if (const auto* line = std::get_if<std::string>(&it->second)) {
            if (auto record = SolitairePlayingSaveData::FromString(*line))
                outcome.saved = record->Moves ? static_cast<long>(record->Moves->size()) : 0;
            else
                outcome.corrupt = true;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (WIFEXITED(status)) std::printf("  the game ended on its own (exit %d) before the kill\n", WEXITSTATUS(status));
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    std::mt19937 random(std::random_device{}());
    int corrupt = 0, lost = 0, savedAhead = 0;
    long shownTotal = 0;
    for (int i = 0; i < trials; ++i) {
        const Outcome o = Trial(random);
        shownTotal += o.shown;
        corrupt += o.corrupt;
        if (!o.corrupt && o.saved < o.shown) {
            ++lost;
            std::printf("  trial %d: %ld moves shown, %ld saved\n", i + 1, o.shown, o.saved);
        }
        savedAhead += o.saved > o.shown;
    }
    std::printf("%d kill -9 trials (%.1f moves shown on average): %d corrupt, %d with shown moves lost, "
                "%d with a move saved but not yet shown\n",
                trials, static_cast<double>(shownTotal) / trials, corrupt, lost, savedAhead);
    return corrupt == 0 && lost == 0 ? 0 : 1;
}
