#pragma once

// The persistent data folder and the one way files get written: atomically, so a crash or a full
// disk leaves either the old file or the new one, never a torn mix.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What reading a file found. Unreadable means it is there but the system refused it (no
// permission, an I/O error): such a file may still be the player's data and must not be replaced.
enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;  // the content when Ok
    std::string error;  // why, when Unreadable
};

// A step of the store that a test can make fail as the system would.
enum class FileStep { Read, Write };
// Returns an errno value to fail the step with, or 0 to let it run.
using FileFaultHook = std::function<int(FileStep step, const std::filesystem::path& path)>;

class Files {
  public:
    // Damaged copies kept beside a file; older ones are removed.
    static constexpr int kKeptAside = 3;

    // $XDG_DATA_HOME/klondike, else ~/.local/share/klondike.
    static std::filesystem::path DefaultDataDir();
    // The folder in use: DefaultDataDir() until SetDataDir (the executable's --data-dir) says otherwise.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);

    // Writes bytes to a temporary file beside path, fsyncs it, renames it over path and fsyncs the
    // folder. Creates missing folders. On failure logs why, removes the temporary file, leaves any
    // old file untouched and returns false. Safe to call from the writer thread.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // The whole file, or none when it is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // The whole file when it holds at most maxBytes, and why not otherwise.
    static ReadResult ReadUpTo(const std::filesystem::path& path, std::size_t maxBytes);

    // Moves a damaged file aside as <name>.bad-<UTC time> (a counter added when that name is
    // taken) and keeps only the newest kKeptAside such copies. The new path, or none (logged).
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
    // The same for a copy of bytes that came from file, when the file itself stays.
    static std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, std::string_view bytes);

    // Removes the temporary files that a write or a download killed mid-way left in folder and
    // its subfolders (two levels down). The number removed.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

    // Tests only: every read and write asks the hook first. Returns the previous hook.
    static FileFaultHook SetFaultHook(FileFaultHook hook);
};

}  // namespace engine
