/*
 * Points fd 2 at a temporary file on construction, then on destruction restores it and logs the
 * held text line by line. A null held_ marks a capture that did not start, and the destructor then
 * does nothing.
 */
#include "engine/core/StderrCapture.h"

#include <unistd.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (!held_) return;
    savedFd_ = dup(STDERR_FILENO);
    // A second duplicate, because closing terminal_ also closes its descriptor, while savedFd_ is
    // closed separately.
    const int forLog = savedFd_ >= 0 ? dup(savedFd_) : -1;
    terminal_ = forLog >= 0 ? fdopen(forLog, "w") : nullptr;
    if (!terminal_ || dup2(fileno(held_), STDERR_FILENO) < 0) {
        // Nothing is held: stderr stays as it was.
        if (terminal_) std::fclose(terminal_);
        else if (forLog >= 0) close(forLog);
        if (savedFd_ >= 0) close(savedFd_);
        std::fclose(held_);
        held_ = terminal_ = nullptr;
        savedFd_ = -1;
        return;
    }
    setvbuf(terminal_, nullptr, _IOLBF, 0);
    Log::SetEchoStream(terminal_);
}

StderrCapture::~StderrCapture() {
    if (!held_) return;
    // Flushed before the switch back, so buffered text still lands in the file.
    std::fflush(stderr);
    dup2(savedFd_, STDERR_FILENO);
    close(savedFd_);
    Log::SetEchoStream(nullptr);
    std::fclose(terminal_);
    std::rewind(held_);
    std::string line;
    for (int c = std::fgetc(held_);; c = std::fgetc(held_)) {
        // End of file also ends a line, so text without a final newline is logged.
        if (c == EOF || c == '\n') {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty()) Log::Warning(line);
            line.clear();
            if (c == EOF) break;
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fclose(held_);
}

}  // namespace engine
