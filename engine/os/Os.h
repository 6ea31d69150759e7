#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Desktop stand-ins for the phone services the game asks for.
namespace engine::os {

// Opens a web or store link with the desktop's opener (xdg-open), started without a shell. Refuses
// (false, logged) an empty link, one with control characters or spaces, or one starting with '-'.
bool OpenURL(std::string_view url);
// Tests replace the opener; null restores xdg-open.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

// Whether the screen should stay awake; the window backend applies it.
void SetKeepScreenAwake(bool on);
bool KeepScreenAwake();

// Asks the running App to quit after this frame.
void Quit();

// No package manager on the desktop: nothing counts as installed.
bool IsAppInstalled(std::string_view packageName);

// A random id (a version-4 UUID) made once per install and kept in `dataFolder`/device_id; an id an
// older install stored there (32 hex digits) is kept. When the file cannot
// be written the id still holds for this run.
std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder);

}  // namespace engine::os
