#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Desktop stand-ins for the phone services the game asks for.
namespace engine::os {

// Opens a web or store link with the desktop's opener (xdg-open), started without a shell. Refuses
// (false, logged) an empty link, one with control characters or spaces, or one starting with '-'.
// A link the desktop cannot open (a scheme no application handles, an opener that fails) is
// logged with the link and answers false.
bool OpenURL(std::string_view url);
// Tests replace the opener; null restores xdg-open.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

// Whether the screen should stay awake; the window backend applies it.
void SetKeepScreenAwake(bool on);
bool KeepScreenAwake();

// Asks the running App to quit after this frame.
void Quit();

// Whether `s` is a UUID in its 36-character form (8-4-4-4-12 hex digits).
bool IsUuid(std::string_view s);
// Whether `packageName` has the reverse-domain form of an app id: two or more dot-separated parts,
// each a letter followed by letters, digits or '_', 255 characters at most ("com.example.app").
bool IsPackageId(std::string_view packageName);
// Whether the desktop knows an application with this id: a `packageName`.desktop entry in the
// desktop's application folders (GLib's desktop app info). False for an id of another form.
bool IsAppInstalled(std::string_view packageName);
// Starts that application (no shell, no arguments); false when there is none or it would not start.
bool LaunchApp(std::string_view packageName);
// Tests replace the desktop's answer to "is this app installed" (the query may throw, as a phone's
// package manager may); null restores GLib's.
void SetAppQuery(std::function<bool(const std::string&)> query);

// A random id (a version-4 UUID) made once per install and kept in `dataFolder`/device_id; an id an
// older install stored there (32 hex digits) is kept. The server account hangs on it, so one that
// is there is never written over: a damaged one (not an id, too large) is kept aside as
// device_id.bad-<time> before a new one is made, and one the system will not let us read (no
// permission, a folder in its place) is left alone and logged, and there is none this run (none:
// the game plays offline). When a new id cannot be written it still holds for this run.
std::optional<std::string> DeviceUniqueIdentifier(const std::filesystem::path& dataFolder);

}  // namespace engine::os
