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
    for (const auto& e : std::filesystem::directory_iterator(WorkDir())) std::filesystem::remove_all(e.path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    engine::Prefs loaded(file);
    if (!loaded.Save()) std::abort();
    for (const auto& e : std::filesystem::directory_iterator(WorkDir()))
        if (e.path() != file) std::filesystem::remove_all(e.path());

    const engine::Prefs reloaded(file);
    // Our own file must read back clean: nothing kept aside.
    for (const auto& e : std::filesystem::directory_iterator(WorkDir()))
        if (e.path() != file) std::abort();
    if (reloaded.Serialize() != loaded.Serialize()) std::abort();
    return 0;
}
