// Any bytes as the preferences file: loading never crashes, and what was loaded saves and loads
// back to the same content, with nothing dropped the second time.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/Prefs.h"
#include "engine/store/StoreLog.h"

namespace {

std::filesystem::path WorkDir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "fuzz-prefs-XXXXXX").string();
        std::filesystem::path made = ::mkdtemp(tmpl.data());
        static const std::filesystem::path cleanup = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cleanup, ec);
        });
        engine::SetStoreLogSink([](std::string_view) {});
        return made;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = WorkDir() / engine::Prefs::kFileName;
    const std::filesystem::path bad = file.string() + ".bad";
    std::filesystem::remove(bad);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    const engine::Prefs loaded(file);
    if (!loaded.Save()) std::abort();
    std::filesystem::remove(bad);

    const engine::Prefs reloaded(file);
    if (std::filesystem::exists(bad)) std::abort();  // our own file must read back clean
    if (reloaded.Serialize() != loaded.Serialize()) std::abort();
    return 0;
}
