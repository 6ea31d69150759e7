// Any bytes as the device_id file: reading never crashes and always gives an id the server takes
// (a UUID, or the 32 hex digits of an older install); an id that reads is kept as it was, anything
// else is kept aside whole before a new id takes its place, and the same folder gives the same id
// again.

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <stdlib.h>

#include "engine/core/Log.h"
#include "engine/os/Os.h"

namespace fs = std::filesystem;

namespace {

bool OlderId(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A folder of its own for every run (the id is kept per folder for the process), in memory where
// the system has a memory file system: the id file is synced when written.
struct Folders {
    Folders() {
        engine::Log::SetEcho(false);
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = (base / "fuzz-device-id-XXXXXX").string();
        if (!::mkdtemp(root.data())) std::abort();
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string root;
    unsigned long next = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    const fs::path folder = fs::path(folders.root) / std::to_string(folders.next++);
    fs::create_directory(folder);
    std::ofstream(folder / "device_id", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
    std::string stored(reinterpret_cast<const char*>(data), size);
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) stored.pop_back();

    const std::optional<std::string> got = engine::os::DeviceUniqueIdentifier(folder);
    if (!got) std::abort();
    const std::string& id = *got;
    if (!engine::os::IsUuid(id) && !OlderId(id)) std::abort();
    const bool wasAnId = engine::os::IsUuid(stored) || OlderId(stored);
    if (wasAnId && id != stored) std::abort();
    if (engine::os::DeviceUniqueIdentifier(folder) != got) std::abort();
    // What was there and was not an id is kept, byte for byte, beside the new one.
    int copies = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().rfind("device_id.bad-", 0) != 0) continue;
        ++copies;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (kept != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    }
    if (copies != (wasAnId ? 0 : 1)) std::abort();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
