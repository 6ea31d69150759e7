#pragma once

// MonoHelper's helpers over the engine's services: the feedback mail and links (the link opener,
// no shell), downloads (the HTTP client), screenshots and files (the data folder), dates, texts
// and first-launch marks. A file path given to these helpers is resolved in the data folder and
// refused when it would lead out of it.
// Nothing in the game uses it yet.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/os/Clock.h"

namespace engine {
class GameObject;
struct Texture;
struct Sprite;
}  // namespace engine

namespace MonoHelper {

// Settings read by EmailUs.
inline constexpr const char* kSupportMailSetting = "support_mail";
inline constexpr const char* kAppNameSetting = "app_name";
inline constexpr const char* kAppVersionSetting = "app_version";

// Opens "mailto:<support>?subject=<app> Feedbacks&body=From/Ver/Model/OS/Content". False (logged)
// when no support address is set or the opener refused the link.
bool EmailUs(std::string_view senderAddress, std::string_view message);
// Form escaping (letters, digits and "-_.~" kept, a space as "+", the rest as %XX), then every
// "+" as "%20".
std::string MyEscapeURL(std::string_view text);

// The image file as a texture; null when it is missing, unreadable or outside the data folder.
std::shared_ptr<engine::Texture> LoadPNG(const std::string& filePath);
// Fetches the address and calls back with the texture, or null on any failure.
engine::Routine DownloadTexture(std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback);
// The whole texture, pivot at the lower-left corner.
std::shared_ptr<engine::Sprite> SpriteFromTexture(std::shared_ptr<engine::Texture> texture);
// Draws the current frame to <data folder>/Screenshot.png (opaque RGB) and returns that path;
// none (logged) when it could not be written.
std::optional<std::string> TakeScreenshot();

// Milliseconds since 1970-01-01 UTC as that UTC date and time (milliseconds dropped).
engine::DateTime UnixTimeToDateTime(std::int64_t milliseconds);
// Week of the year, weeks from Monday, week 1 the first with four days (the ISO week number).
int GetWeekOfYear(std::chrono::year_month_day date);
// "1d 2h 3m", "45s", "0s": days, hours and minutes when not zero, seconds only below a day.
std::string GetTimeSpanString(std::chrono::seconds span);
// The first day of the month in `format` ("MMMM", "MMM yyyy", "MM/dd/yy"...; English month names);
// year <= 0 means this year. None (logged) for a month outside 1..12.
std::optional<std::string> GetMonthName(int month, int year, std::string_view format);
// The alpha of the object's image, or else its label, clamped to 0..1.
void SetColorAlpha(engine::GameObject* object, float alpha);

bool IsFirstLaunch(std::string_view name);
void SetIsFirstLaunchDone(std::string_view name);

// Non-empty lines of a file (CR LF, LF or CR ends), the first dropped when asked. None when missing.
std::optional<std::vector<std::string>> ReadCSV(const std::string& filePath, bool dropFirstLine);
// The text split at each line feed, the first piece dropped when asked, empty pieces left out.
std::optional<std::vector<std::string>> ReadCSVFromText(std::string_view text, bool dropFirstLine);
// The text resource (engine::Resources<std::string>) at that name, read as above.
std::optional<std::vector<std::string>> ReadCSVFromResources(std::string_view resourcePath, bool dropFirstLine);

// The data folder with a trailing "/", and its "Assets/" and "Assets/Resources/" folders.
std::string GetProjectPath();
std::string GetAssetsPath();
std::string GetResourcesPath();
// Creates the folder (inside the data folder) when it is missing; false when it could not.
bool CheckAndCreateDirectory(const std::string& path);
// A path resolved in the data folder: relative ones under it, absolute ones only when inside it.
std::optional<std::filesystem::path> PathInDataFolder(const std::filesystem::path& path);

// Whether the network can be reached; always true on the desktop unless a test says otherwise.
extern std::function<bool()> InternetReachable;
// Fetches the address: the body to `success`, or "No Internet", the error text or
// "(DownloadFileCoroutine) File empty!" to `failure`. Absent callbacks are skipped.
engine::Routine DownloadFileCoroutine(std::string url, std::function<void(std::string)> success,
                                      std::function<void(std::string)> failure);

std::unique_ptr<std::istream> GenerateStreamFromString(std::string_view text);
// Whether a loaded scene has that name; false (logged) for an empty name.
bool IsHomeScene(std::string_view sceneName);
// Switches the UI's pointer events on or off; nothing when there is no event system.
void ActiveEventSystem(bool on);
// "m:ss" below an hour, "hh:mm:ss" from an hour on.
std::string ConvertTimeToString(std::int64_t seconds);
// Nothing to clear on the desktop.
inline void ClearConsole() {}

}  // namespace MonoHelper
