#pragma once

#include <cstdio>

namespace engine {

// While it lives, whatever the process writes to stderr (libraries that print instead of
// reporting, such as a sound back end's start-up chatter) is held; when it ends, each line goes to
// the log as a warning, so the log file keeps it (and the terminal, when it shows warnings). The
// log's own terminal lines bypass it. Meant for short stretches around such calls only: a crash inside one
// would lose what was held.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

private:
    std::FILE* held_ = nullptr;      // where fd 2 points meanwhile
    std::FILE* terminal_ = nullptr;  // the stderr of before, for the log's own lines
    int savedFd_ = -1;
};

}  // namespace engine
