#pragma once

// HTTP on libcurl's multi interface. Requests start at once and never block: the App polls the
// transfers once a frame (frame step 9) and delivers each result there, on the frame loop.

#include <cstdint>
#include <functional>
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
};

struct HttpResponse {
    // 0 when no HTTP reply came (refused, time-out, TLS failure, cancelled): `error` says why.
    long status = 0;
    std::string body;
    std::string error;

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
    // peers and host names are verified, and redirects are not followed.
    std::uint64_t Send(HttpRequest request, Callback done);
    // The same as a task that resumes on the frame loop with the response.
    Task<HttpResponse> Fetch(HttpRequest request);
    // Drops a request; its callback never runs.
    void Cancel(std::uint64_t id);

    // Moves every transfer on without waiting and runs the callbacks of those that ended.
    void Poll();
    std::size_t InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
