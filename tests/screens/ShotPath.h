#pragma once
// Where the screenshot tests leave their pictures for a look: the system's temporary folder,
// under klondike-shots/, never the source tree or the folder a test runs in.

#include <filesystem>
#include <string>
#include <system_error>

namespace testshots {

inline std::string ShotPath(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "klondike-shots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / file).string();
}

}  // namespace testshots
