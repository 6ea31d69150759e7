#pragma once

// Texts and images from the content server over the engine's HTTP client, and one-file FTP
// fetches; every transfer runs on libcurl's side and resumes on the frame loop, so none holds up
// a frame. An image is written to a temporary file and renamed into the cache only when it came
// whole with a success status, so a failed fetch leaves nothing and the next call tries again;
// an image in the cache is never fetched again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "services/content/IDownloadManager.h"

class DownloadManager : public IDownloadManager {
  public:
    static constexpr double kTimeoutSeconds = 10.0;
    // Larger cached files are not ours: refused rather than read whole.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // The time-out of each HTTP request (whole transfer).
    explicit DownloadManager(double timeoutSeconds = kTimeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}

    // GET of a text: `success` gets the body of a 2xx reply; `failure` gets "dowload fail" when no
    // reply came, the reply was an HTTP error or `success` raised, and the error text for any other
    // reply. Either action may be empty. An error raised by `failure` fails the task.
    engine::Task<void> DownloadData(std::string address, TextAction success, TextAction failure) override;
    engine::Task<void> GetTextAsync(engine::net::HttpRequest request, TextAction success, TextAction failure);

    // Fetches address into folder/name unless that file exists. `name` must be a plain file name.
    engine::Task<void> DownloadImage(std::string address, std::string folder, std::string name) override;
    // Writes bytes to folder/name (atomically, making the folder); false when it could not.
    bool saveImage(const std::string& folder, std::string_view bytes, const std::string& name);
    // The file's bytes, or none (logged) when the folder or file is missing or unreadable.
    std::optional<std::string> loadImage(const std::string& folder, const std::string& name) override;
    bool checkImageDownloaded(const std::string& folder, const std::string& name) const;
    // The stored image decoded; null (logged) when it is missing or not an image.
    std::shared_ptr<engine::Texture> GetTexture(const std::string& folder, const std::string& name) override;
    // The same as a sprite with its pivot at the lower-left corner, 100 pixels per unit.
    std::shared_ptr<engine::Sprite> GetSpriteFromTexture(const std::string& folder, const std::string& name) override;

    // The HTTP Basic authorization value: "Basic " + Base64 of the ISO-8859-1 bytes of
    // user + ":" + password (characters outside it become '?').
    static std::string authenticate(std::string_view userName, std::string_view password);

    // Fetches one file over FTP into `target` (kept only when whole). Credentials go only over TLS
    // unless the host is loopback; a remote host always gets TLS. The content is never logged.
    // True when the file came.
    engine::Task<bool> FtpFileDownload(std::string address, std::string target);
    engine::Task<bool> FtpFileDownload(std::string address, std::string target, std::string userName,
                                       std::string password, bool enableSsl);
    // Extra trusted certificates for the FTP server (a PEM file); tests use their own.
    void SetFtpCaFile(std::string file) { ftpCaFile_ = std::move(file); }

    // Stores the text as DOWNLOAD_PATH + "/tilvexdata.json" and walks its "TilvexData" entries.
    void DownloadSuccess(const std::string& text);
    // Reads that file back (empty text when it is missing) and walks it the same way.
    void DownloadFail(const std::string& text);

    // The ids of `arrayKey`'s elements' "background" members (a number or decimal text, 32-bit).
    // Raises std::runtime_error when the text is not such a JSON object.
    static std::vector<int> ReadIds(std::string_view text, std::string_view arrayKey);
    // A cache file name: letters, digits, '_', '-', '.', and never "..".
    static bool IsSafeFileName(std::string_view name);

  private:
    double timeoutSeconds_;
    std::string ftpCaFile_;
};
