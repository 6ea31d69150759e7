#pragma once

// Writes files on a thread of its own, so a save never holds up a frame (a synced write takes
// milliseconds). Bytes still waiting for a path are replaced by newer bytes for it, so a burst of
// saves costs one write. A hard kill loses only what was still waiting. The bytes may also be made
// on the writer's thread, when making them would cost the frame more than the change it saves.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class FileWriter {
  public:
    // Told, on the writer thread, whether a write went through.
    using Done = std::function<void(bool ok)>;
    // Makes the bytes to write, on the writer thread, just before the write.
    using Make = std::function<std::string()>;

    FileWriter();
    // Writes everything still waiting, then stops.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void Submit(const std::filesystem::path& path, std::string bytes, Done done = {});
    // As Submit, with bytes that `make` gives when the write is due. A make still waiting is
    // replaced like waiting bytes, so it must make the newest bytes for the path, not its own.
    void SubmitMade(const std::filesystem::path& path, Make make, Done done = {});
    // Blocks until everything submitted so far is written (or refused).
    void Flush();

  private:
    struct Job {
        std::string bytes;
        Make make; // set: the bytes are made on the writer thread
        Done done;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::filesystem::path, Job> waiting_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
