#pragma once
// Where the screenshot tests leave their pictures for a look: the system's temporary folder,
// under klondike-shots/, never the source tree or the folder a test runs in.

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/render/DrawList.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/Viewport.h"

namespace testshots {

inline std::string ShotPath(const std::string& file) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "klondike-shots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / file).string();
}

// The frame `list` draws, rasterised at the current viewport and saved as `file` in the shot
// folder; false when the picture could not be written.
inline bool SaveShot(const engine::DrawList& list, const std::string& file) {
    engine::Image frame;
    engine::SoftwareRenderer::Rasterize(list, engine::Viewport::Current(), frame);
    return engine::SavePng(frame, ShotPath(file));
}

}  // namespace testshots
