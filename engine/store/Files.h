#pragma once

// The persistent data folder and the one way files get written: atomically, so a crash or a full
// disk leaves either the old file or the new one, never a torn mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
  public:
    // $XDG_DATA_HOME/klondike, else ~/.local/share/klondike.
    static std::filesystem::path DefaultDataDir();
    // The folder in use: DefaultDataDir() until SetDataDir (the executable's --data-dir) says otherwise.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);

    // Writes bytes to a temporary file beside path, fsyncs it, renames it over path and fsyncs the
    // folder. Creates missing folders. On failure logs why, removes the temporary file, leaves any
    // old file untouched and returns false.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // The whole file, or none when it is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace engine
