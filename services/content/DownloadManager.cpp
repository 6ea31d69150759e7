/*
 * Coroutines hand each HTTP or FTP request to the shared HttpClient and sort its reply into
 * success, plain failure or raised error, while ordinary functions work on what is already on
 * disk. A picture is fetched into a cache folder, then read back as bytes, decoded to a texture
 * and wrapped as a sprite; a failure on that path is logged and leaves the caller with nothing
 * rather than an exception. The background list is stored as one JSON file and parsed by the same
 * id reader whether it has just arrived or is read back after a failed download. File names for
 * the image cache are checked before the disk is touched through them.
 */
#include "services/content/DownloadManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Files.h"
#include "services/content/Constant.h"
#include "services/content/CoreLocalSave.h"
#include "toolkit/TextEncoding.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::net::HttpClient;
using engine::net::HttpResponse;

namespace {

// Why a transfer gave no usable reply, for the log.
std::string Describe(const HttpResponse& r) {
    // A transfer without a reply has no status worth printing, so the transport's error text comes
    // first, with "no reply" when that is empty too.
    if (!r.Replied()) return r.error.empty() ? std::string("no reply") : r.error;
    return "HTTP status " + std::to_string(r.status);
}

// An HTTP error status counts as raised, like a lost connection; other replies that are not a
// success (a redirect, which is not followed) are plain failures.
bool Raised(const HttpResponse& r) { return !r.Replied() || r.status >= 400; }

// The error_code overload turns a file system error into false instead of an exception, so an
// unreadable path counts as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

std::string DownloadsFile(std::string_view name) { return Constant::DOWNLOAD_PATH() + "/" + std::string(name); }

// Integers are range-checked at 64 bits before narrowing, so 3000000000 is refused instead of
// wrapping to a negative id. A fraction such as 3.0 is not an integer to the JSON library and is
// refused as well.
int ToId(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int id = 0;
        // from_chars stops quietly at the first character it cannot use, so the end pointer must
        // also reach the end of the text: "12" gives 12, while "12a", "+12" and " 12" fall through
        // to the throw.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
        if (!s.empty() && ec == std::errc{} && end == s.data() + s.size()) return id;
    }
    throw std::runtime_error("background id is not a 32-bit decimal number: " + v.dump());
}

}  // namespace

engine::Task<void> DownloadManager::DownloadData(std::string address, TextAction success, TextAction failure) {
    engine::net::HttpRequest request;
    request.url = std::move(address);
    request.timeoutSeconds = timeoutSeconds_;
    co_await GetTextAsync(std::move(request), std::move(success), std::move(failure));
}

engine::Task<void> DownloadManager::GetTextAsync(engine::net::HttpRequest request, TextAction success,
                                                 TextAction failure) {
    // Copied before the request is moved into Fetch, because the log line after the await still
    // needs it.
    const std::string url = request.url;
    const HttpResponse r = co_await HttpClient::Current().Fetch(std::move(request));
    std::string raised;
    if (r.Ok()) {
        // What came, not the text itself: a reply may be megabytes long.
        Log::Info("Success " + std::to_string(r.body.size()) + " bytes, HTTP status " + std::to_string(r.status) +
                  " from " + url);
        if (!success) co_return;
        // An exception from the success action is turned into text here, and the failure action
        // runs only after the try block has ended. An exception from the failure action is
        // therefore not caught and leaves through the task.
        try {
            success(r.body);
        } catch (const std::exception& e) {
            raised = e.what();
        }
        if (raised.empty()) co_return;
    } else if (!Raised(r)) {
        // Reached by replies below 400 that are not a success: a 302 passes "HTTP status 302" to
        // the failure action, whereas a 404 takes the last branch and passes the fixed text.
        Log::Warning("fail" + Describe(r));
        if (failure) failure(Describe(r));
        co_return;
    } else {
        raised = Describe(r);
    }
    Log::Warning("dowload fail " + raised);
    if (failure) failure("dowload fail");
}

engine::Task<void> DownloadManager::DownloadImage(std::string address, std::string folder, std::string name) {
    // The check comes before the name is joined to the folder, so a separator or ".." in it cannot
    // lead the write outside the cache. The task carries no result: a caller learns the outcome by
    // looking for the file.
    if (!IsSafeFileName(name)) {
        Log::Error("image download refused: \"" + name + "\" is not a plain file name");
        co_return;
    }
    const fs::path file = fs::path(folder) / name;
    if (Exists(file)) co_return;  // cached images are never fetched again
    engine::net::HttpRequest request;
    request.url = std::move(address);
    request.timeoutSeconds = timeoutSeconds_;
    request.saveTo = file;
    const HttpResponse r = co_await HttpClient::Current().Fetch(std::move(request));
    // The picture is binary: its size is logged, not its bytes.
    if (r.Ok())
        Log::Info("Success " + std::to_string(r.received) + " bytes into " + file.string());
    else if (!Raised(r))
        Log::Warning("fail" + Describe(r));
    else
        Log::Warning("dowload fail " + Describe(r));
}

bool DownloadManager::saveImage(const std::string& folder, std::string_view bytes, const std::string& name) {
    if (!IsSafeFileName(name)) {
        Log::Error("image save refused: \"" + name + "\" is not a plain file name");
        return false;
    }
    return engine::Files::WriteAtomic(fs::path(folder) / name, bytes);
}

std::optional<std::string> DownloadManager::loadImage(const std::string& folder, const std::string& name) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("Directory does not exist");
        return std::nullopt;
    }
    const std::string path = folder + "/" + name;
    // The name test stands first so that short-circuiting keeps the file system from being asked
    // about a refused name.
    if (!IsSafeFileName(name) || !fs::is_regular_file(path, ec)) {
        Log::Warning("File does not exist");
        return std::nullopt;
    }
    engine::ReadResult read = engine::Files::ReadUpTo(path, kMaxFileBytes);
    if (read.status != engine::ReadStatus::Ok) {
        // Only the logged folder gets backslashes; the read above used the unchanged path.
        std::string shown = folder;
        std::replace(shown.begin(), shown.end(), '/', '\\');
        Log::Warning("Failed To Load Data from: " + shown);
        Log::Warning("Error: " + (read.status == engine::ReadStatus::TooLarge ? std::string("file too large") : read.error));
        return std::nullopt;
    }
    Log::Info("Loaded Data from: " + path);
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // picture would be copied.
    return std::move(read.bytes);
}

bool DownloadManager::checkImageDownloaded(const std::string& folder, const std::string& name) const {
    std::error_code ec;
    return fs::is_directory(folder, ec) && IsSafeFileName(name) && fs::exists(fs::path(folder) / name, ec);
}

std::shared_ptr<engine::Texture> DownloadManager::GetTexture(const std::string& folder, const std::string& name) {
    const std::optional<std::string> bytes = loadImage(folder, name);
    if (!bytes) return nullptr;
    std::string error;
    std::optional<engine::Image> image = engine::LoadImageBytes(bytes->data(), bytes->size(), &error);
    if (!image) {
        Log::Warning("not an image: " + folder + "/" + name + ": " + error);
        return nullptr;
    }
    return engine::Texture::Create(std::move(*image), name);
}

std::shared_ptr<engine::Sprite> DownloadManager::GetSpriteFromTexture(const std::string& folder,
                                                                      const std::string& name) {
    // A missing or undecodable picture reaches ConvertToSprite as a null texture.
    return Constant::ConvertToSprite(GetTexture(folder, name));
}

std::string DownloadManager::authenticate(std::string_view userName, std::string_view password) {
    const std::string text = std::string(userName) + ":" + std::string(password);
    // UTF-8 to ISO-8859-1: U+0080..U+00FF are the two-byte sequences led by C2 or C3; any other
    // sequence, broken or not, becomes one '?'.
    std::string latin1;
    // Each pass appends exactly one output byte and advances i by at least one, so broken input
    // still ends the loop.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The bounds test comes first, so a sequence cut off at the end of the text is not read
        // past.
        const auto continues = [&](std::size_t k) {
            return k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0u) == 0x80u;
        };
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && continues(i + 1)) {
            // The lead byte gives the top two bits and the continuation the low six: C3 A9 becomes
            // (3 << 6) | 0x29 = 0xE9.
            latin1 += static_cast<char>(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu));
            i += 2;
        } else {
            latin1 += '?';
            const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            // Skips only real continuation bytes, up to the length the lead byte announces. E2 82
            // AC becomes a single '?', while E2 followed by 'A' becomes "?A", because the 'A' is
            // not swallowed.
            std::size_t k = i + 1;
            while (k < i + length && continues(k)) ++k;
            i = k;
        }
    }
    return "Basic " + text_encoding::Base64Encode(latin1);
}

// The short form sends no user name or password and does not ask for TLS itself.
engine::Task<bool> DownloadManager::FtpFileDownload(std::string address, std::string target) {
    co_return co_await FtpFileDownload(std::move(address), std::move(target), {}, {}, false);
}

engine::Task<bool> DownloadManager::FtpFileDownload(std::string address, std::string target, std::string userName,
                                                    std::string password, bool enableSsl) {
    engine::net::FtpRequest request;
    request.url = std::move(address);
    request.user = std::move(userName);
    request.password = std::move(password);
    request.useTls = enableSsl;
    request.saveTo = target;
    request.caFile = ftpCaFile_;
    const HttpResponse r = co_await HttpClient::Current().Fetch(std::move(request));
    // A failed transfer is reported as false, not thrown, so callers have to look at the result.
    if (!r.Ok()) {
        // The address is not logged: it may carry credentials.
        Log::Error("FTP download into " + target + " failed: " + Describe(r));
        co_return false;
    }
    Log::Info("download ok ->>> " + target + " (" + std::to_string(r.received) + " bytes)");
    co_return true;
}

std::vector<int> DownloadManager::ReadIds(std::string_view text, std::string_view arrayKey) {
    // With exceptions switched off, malformed or empty text parses to a discarded value, which is
    // not an object and so raises the error on the next line.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) throw std::runtime_error("background list is not a JSON object");
    std::vector<int> ids;
    const auto it = root.find(arrayKey);
    // A missing array is an empty list, not an error; only an array key holding something else
    // raises.
    if (it == root.end()) return ids;
    if (!it->is_array()) throw std::runtime_error("\"" + std::string(arrayKey) + "\" is not a list");
    // Order and duplicates are kept: entries with "background" 7, "12" and 7 give 7, 12, 7. One
    // bad entry raises and the ids gathered so far are lost.
    for (const auto& element : *it) {
        if (!element.is_object() || !element.contains("background"))
            throw std::runtime_error("a background entry has no \"background\" id");
        ids.push_back(ToId(element["background"]));
    }
    return ids;
}

// Shares the rule for local save keys, so a change to that rule also changes which pictures can be
// cached.
bool DownloadManager::IsSafeFileName(std::string_view name) { return CoreGame::CoreLocalSave::IsValidKey(name); }

void DownloadManager::DownloadSuccess(const std::string& text) {
    Log::Info("DownloadSuccess " + Constant::DOWNLOAD_PATH());
    // The text is stored before it is parsed, and parsing is skipped when the write fails. The
    // returned ids are not used; the walk serves to log a malformed list.
    if (!engine::Files::WriteAtomic(DownloadsFile("tilvexdata.json"), text)) return;
    try {
        ReadIds(text, "TilvexData");
    } catch (const std::exception& e) {
        Log::Warning(std::string("tilvexdata.json: ") + e.what());
    }
}

void DownloadManager::DownloadFail(const std::string&) {
    Log::Info("Download Fail " + Constant::DOWNLOAD_PATH());
    const std::string file = DownloadsFile("tilvexdata.json");
    // A missing or unreadable file becomes empty text, which ReadIds rejects, so that case ends in
    // the warning below and not in an exception.
    const std::string text = Exists(file) ? engine::Files::Read(file).value_or(std::string()) : std::string();
    try {
        ReadIds(text, "TilvexData");
    } catch (const std::exception& e) {
        Log::Warning(std::string("tilvexdata.json: ") + e.what());
    }
}
