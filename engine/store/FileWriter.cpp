/*
 * Keeps at most one waiting job per path and writes them on a single thread. Submit and SubmitMade
 * file a job under the mutex and wake Run, which takes jobs out in path order and handles each one
 * unlocked. Flush watches the same state.
 */
#include "engine/store/FileWriter.h"

#include <utility>

#include "engine/store/Files.h"

namespace engine {

FileWriter::FileWriter() : thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FileWriter::Submit(const std::filesystem::path& path, std::string bytes, Done done) {
    {
        std::lock_guard lock(mutex_);
        // The done of a job replaced here is never called.
        waiting_.insert_or_assign(path, Job{std::move(bytes), {}, std::move(done)});
    }
    wake_.notify_one();
}

void FileWriter::SubmitMade(const std::filesystem::path& path, Make make, Done done) {
    {
        std::lock_guard lock(mutex_);
        waiting_.insert_or_assign(path, Job{{}, std::move(make), std::move(done)});
    }
    wake_.notify_one();
}

void FileWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void FileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and nothing left to write
        auto node = waiting_.extract(waiting_.begin());
        // Set under the lock that took the job out, so Flush cannot see an empty map and return
        // while this write is under way.
        busy_ = true;
        lock.unlock();
        Job& job = node.mapped();
        if (job.make) job.bytes = job.make();
        const bool ok = Files::WriteAtomic(node.key(), job.bytes);
        if (job.done) job.done(ok);
        lock.lock();
        busy_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
