#pragma once

// HTTP (and one-file FTP retrieval) on libcurl's multi interface. Requests start at once and never
// block: the App polls the transfers once a frame (frame step 9), keeps the loop awake while any is
// in flight, and delivers each result there, on the frame loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine::net {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // "user:password" for HTTP Basic; empty sends none.
    std::string basicAuth;
    // Whole transfer, and the connection alone.
    double timeoutSeconds = 10.0;
    double connectTimeoutSeconds = 5.0;
    // When set, the body goes to a temporary file beside this path instead of `body`, and is
    // renamed onto it only when the transfer ended whole with a 2xx status; otherwise the
    // temporary file is removed and any old file stays as it was. Missing folders are made.
    std::filesystem::path saveTo;
};

// One file fetched over FTP (RETR) into `saveTo`, kept only when whole, as HttpRequest::saveTo.
// Credentials and data go over explicit TLS (AUTH TLS) unless the host is loopback and `useTls`
// is off: a remote host is never spoken to in the clear.
struct FtpRequest {
    std::string url;  // ftp://host:port/path
    std::string user;
    std::string password;
    bool useTls = false;
    std::filesystem::path saveTo;
    // Extra trusted certificates (PEM file) besides the system's, e.g. a test server's own.
    std::filesystem::path caFile;
    double timeoutSeconds = 60.0;
    double connectTimeoutSeconds = 10.0;
};

// Why a request got no reply: nothing answered (refused, unknown host, the connection cut before
// the reply was whole, a reply too large), no reply in time, or no secure connection.
enum class HttpFailure { None, NoAnswer, Timeout, Tls };

struct HttpResponse {
    // 0 when no reply came (refused, time-out, TLS failure, cut off, cancelled): `error` and
    // `failure` say why.
    // For FTP, the server's last reply code (226 when the file came whole).
    long status = 0;
    std::string body;
    std::string error;
    HttpFailure failure = HttpFailure::None;
    // What the server announced (Content-Length), -1 when it did not; also for HEAD.
    std::int64_t contentLength = -1;
    // Bytes received (into `body` or the file).
    std::int64_t received = 0;

    bool Replied() const { return status != 0; }
    bool Ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    HttpClient();
    ~HttpClient();  // unfinished transfers end without their callbacks
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The running App's client, polled by its frame loop; made on first use.
    static HttpClient& Current();

    // Starts the request; `done` runs from a later Poll. Only http and https are spoken, TLS
    // peers and host names are verified, and redirects are not followed. "HEAD" asks for the
    // headers alone.
    std::uint64_t Send(HttpRequest request, Callback done);
    // The same as a task that resumes on the frame loop with the response.
    Task<HttpResponse> Fetch(HttpRequest request);
    // FTP retrieval, with the same polling and callbacks.
    std::uint64_t Send(FtpRequest request, Callback done);
    Task<HttpResponse> Fetch(FtpRequest request);
    // Drops a request; its callback never runs (a partial file is removed).
    void Cancel(std::uint64_t id);

    struct Progress {
        std::int64_t received = 0;
        std::int64_t expected = -1;  // -1 until the server has said
    };
    // How far a request in flight has come; none once it has ended.
    std::optional<Progress> ProgressOf(std::uint64_t id) const;

    // Whether `host` (as in a URL: a name, an IPv4 address or a bracketed IPv6 one) is this machine.
    static bool IsLoopbackHost(std::string_view host);

    // Moves every transfer on without waiting and runs the callbacks of those that ended.
    void Poll();
    std::size_t InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
