#include "engine/store/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/store/StoreLog.h"

namespace engine {

namespace {

constexpr const char* kAppFolder = "klondike";

std::filesystem::path& CurrentDataDir() {
    static std::filesystem::path dir = Files::DefaultDataDir();
    return dir;
}

void LogErrno(std::string_view what, const std::filesystem::path& path) {
    StoreLog(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path Files::DefaultDataDir() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return std::filesystem::current_path() / kAppFolder;
}

const std::filesystem::path& Files::DataDir() {
    return CurrentDataDir();
}

void Files::SetDataDir(std::filesystem::path dir) {
    CurrentDataDir() = std::move(dir);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        StoreLog("cannot create folder " + folder.string() + ": " + ec.message());
        return false;
    }

    // A unique name in the same folder, so the rename stays on one file system and a leftover
    // from an earlier crash is never mistaken for the real file.
    std::string tmpName = (folder / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    std::vector<char> tmpl(tmpName.begin(), tmpName.end());
    tmpl.push_back('\0');
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        LogErrno("cannot create temporary file for", path);
        return false;
    }
    const std::filesystem::path tmp(tmpl.data());  // mode 0600: the player's data is theirs alone

    bool ok = WriteAll(fd, bytes);
    if (!ok) LogErrno("cannot write", tmp);
    if (ok && ::fsync(fd) != 0) {
        LogErrno("cannot flush", tmp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        LogErrno("cannot close", tmp);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        LogErrno("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> Files::Read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace engine
