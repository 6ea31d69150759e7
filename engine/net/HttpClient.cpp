/*
 * Runs HTTP and FTP transfers through one libcurl multi handle per client, and nothing moves
 * unless Poll is called. Send builds a Transfer, sets up its easy handle and stores it in a map by
 * id, while libcurl keeps raw pointers into it until Drop. During a Poll, libcurl hands incoming
 * bytes to Write, which fills a string or a temporary file. Poll then turns each ended transfer
 * into an HttpResponse, settles its file, erases it and runs the callbacks last. No lock guards
 * this state, so a client's calls must all come from one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine::net {

namespace {

// A reply larger than this is cut off as a failure: no call of ours gets near it.
constexpr std::size_t kMaxBody = 8u << 20;
// The same for a body written to a file (pictures, data files).
constexpr std::int64_t kMaxFileBody = std::int64_t{256} << 20;

// The once_flag is shared by the whole process, so several clients still initialise libcurl a
// single time. The constructor calls this before it makes its multi handle.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The floor of 1 ms matters because libcurl reads 0 as "use the default", which for the whole
// transfer means no limit. So 10.0 gives 10000, while 0.0 or a negative value gives 1.
long Millis(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

// A timeout while connecting and one during the transfer share a single libcurl code. An FTP
// server that refuses the required TLS ends as CURLE_USE_SSL_FAILED and so counts as Tls. Whatever
// is not listed, such as a refused connection or an unknown host, becomes NoAnswer.
HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED: return HttpFailure::Tls;
        default: return HttpFailure::NoAnswer;
    }
}

}  // namespace

struct HttpClient::Impl {
    // Must stay at one address while its easy handle lives: libcurl holds pointers to the struct,
    // its error buffer, the header list and the request body. That is why the map stores it
    // through unique_ptr. Only one of `request` and `ftp` is filled.
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;  // keeps the body and the strings alive for libcurl
        FtpRequest ftp;
        std::string body;
        std::filesystem::path saveTo;
        std::filesystem::path temp;  // the file being written, renamed onto saveTo when whole
        // -1 while no temporary file is open. Finish uses this to tell whether there is something
        // to sync and close.
        int fd = -1;
        std::int64_t received = 0;
        // This and writeError record why Write aborted. libcurl reports just a general write
        // error, so Poll looks here first.
        bool tooLarge = false;
        std::string writeError;
        char error[CURL_ERROR_SIZE] = {};
        Callback done;
    };

    CURLM* multi = nullptr;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::uint64_t nextId = 1;
    std::vector<std::pair<Callback, HttpResponse>> ready;  // reused between polls

    // Returning less than n aborts the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->saveTo.empty()) {
            // Tested before appending, so the body never grows past the cap of 8,388,608 bytes;
            // reaching it exactly is allowed. The bytes arrive already decompressed, so the cap
            // applies to the unpacked size.
            if (t->body.size() + n > kMaxBody) {
                t->tooLarge = true;
                return 0;
            }
            t->body.append(data, n);
            t->received += static_cast<std::int64_t>(n);
            return n;
        }
        if (t->received + static_cast<std::int64_t>(n) > kMaxFileBody) {
            t->tooLarge = true;
            return 0;
        }
        // The file is made when the first bytes arrive, so a transfer that fails before any body
        // touches no disk.
        if (t->fd < 0 && !OpenTemp(*t)) return 0;
        // write may take fewer bytes than asked, so the loop goes on from `done`: with n = 1000
        // and a first write of 600, the next starts at 600 for 400. A signal just repeats the
        // call, and a result of 0 counts as failure so that the loop cannot spin forever.
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::write(t->fd, data + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                t->writeError = std::string("cannot write ") + t->temp.string() + ": " + std::strerror(errno);
                return 0;
            }
            done += static_cast<size_t>(w);
        }
        t->received += static_cast<std::int64_t>(n);
        return n;
    }

    // The temporary file sits beside the target, so the rename never crosses file systems.
    static bool OpenTemp(Transfer& t) {
        // An error from create_directories is not examined; if the folder is missing after it,
        // mkostemp fails and its error is the one reported.
        std::error_code ec;
        const std::filesystem::path folder = t.saveTo.parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        // Appended, not "." + name + ...: GCC 12 warns (-Wrestrict) on that form when optimising.
        std::string leaf = ".";
        leaf += t.saveTo.filename().string();
        leaf += ".part-XXXXXX";
        // For a target of data/a.png the pattern is data/.a.png.part-XXXXXX. mkostemp replaces the
        // six X's in place, which is why the name must be a writable string.
        std::string name = (folder / leaf).string();
        t.fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (t.fd < 0) {
            t.writeError = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
        // Set only after the file exists, so Finish never tries to remove a name that was not
        // created.
        t.temp = name;
        return true;
    }

    // Keeps the file when the transfer came whole with a success status; otherwise removes it.
    // An empty body still makes a (empty) file.
    static bool Finish(Transfer& t, bool keep) {
        // A body in memory has nothing to settle, so a 404 reply of that kind keeps its status and
        // body.
        if (t.saveTo.empty()) return true;
        if (keep && t.fd < 0 && !OpenTemp(t)) return false;
        bool ok = keep;
        if (t.fd >= 0) {
            // Synced before the rename, so that after a crash the target name does not stand for
            // data that never reached the disk.
            if (ok && ::fsync(t.fd) != 0) {
                t.writeError = std::string("cannot sync ") + t.temp.string() + ": " + std::strerror(errno);
                ok = false;
            }
            ::close(t.fd);
            t.fd = -1;
        }
        std::error_code ec;
        if (ok) {
            std::filesystem::rename(t.temp, t.saveTo, ec);
            if (ec) {
                t.writeError = "cannot rename onto " + t.saveTo.string() + ": " + ec.message();
                ok = false;
            }
        }
        if (!ok && !t.temp.empty()) std::filesystem::remove(t.temp, ec);
        // Poll calls Finish and then Drop, which calls it again with keep false. With the path
        // cleared and fd at -1, that second call does nothing and the kept file survives.
        t.temp.clear();
        return ok;
    }

    // The easy handle leaves the multi handle before it is freed, and the header list goes after
    // the handle that points to it. The map entry stays: Cancel and Poll erase it themselves,
    // after this returns.
    void Drop(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        Finish(t, false);
    }

    // The options every transfer shares.
    static CURL* NewEasy(Transfer& t, const std::string& url, double timeout, double connectTimeout) {
        CURL* e = curl_easy_init();
        t.easy = e;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        // A 3xx reply therefore reaches the caller as it is, with its own status.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(timeout));
        // The connection may not outlast the whole: a timeout of 3 s with a connect timeout of 5 s
        // gives 3000 ms for both.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(std::min(connectTimeout, timeout)));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        // Lets Poll get from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        return e;
    }

    // Ids start at 1 and go up without reuse, so the id of an ended transfer cannot match a newer
    // one.
    std::unique_ptr<Transfer> NewTransfer(std::filesystem::path saveTo, Callback done) {
        auto t = std::make_unique<Transfer>();
        t->id = nextId++;
        t->saveTo = std::move(saveTo);
        t->done = std::move(done);
        return t;
    }

    // Either kind of request as a task that resumes on the frame loop with the response.
    template <class Request>
    static Task<HttpResponse> Fetch(HttpClient& client, Request request) {
        // The callback shares ownership of the slot, so it still has somewhere to write if the
        // waiting task is destroyed first. The raw pointer in the wait is enough because the
        // coroutine's own frame holds `result`.
        auto result = std::make_shared<std::optional<HttpResponse>>();
        client.Send(std::move(request), [result](HttpResponse r) { *result = std::move(r); });
        // A named wait: GCC 12 destroys a co_await temporary holding a shared_ptr twice.
        Until arrived{[raw = result.get()] { return raw->has_value(); }};
        co_await arrived;
        co_return std::move(**result);
    }

    std::uint64_t Add(std::unique_ptr<Transfer> t) {
        curl_multi_add_handle(multi, t->easy);
        // Read before the move, which leaves `t` empty.
        const std::uint64_t id = t->id;
        transfers.emplace(id, std::move(t));
        return id;
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

// Each easy handle must be detached before the multi handle is cleaned up.
HttpClient::~HttpClient() {
    for (auto& [id, t] : impl_->transfers) impl_->Drop(*t);
    curl_multi_cleanup(impl_->multi);
}

namespace {
// The App's client with its frame hook.
struct NetService {
    HttpClient client;
    int hook = 0;
    App* app = nullptr;
    int wake = 0;
    NetService() {
        app = App::Current();
        if (!app) return;
        hook = app->AddFrameHook(FramePhase::Cleanup, [this] { client.Poll(); });
        // A transfer in flight is polled every frame, so the idle loop must not rest meanwhile.
        wake = app->AddWakeSource([this] { return client.InFlight() > 0 ? 0.0 : App::kNoWake; });
    }
    // Both registered functions capture `this`, so they are withdrawn before `client` is
    // destroyed.
    ~NetService() {
        if (!app) return;
        app->RemoveFrameHook(hook);
        app->RemoveWakeSource(wake);
    }
};
}  // namespace

HttpClient& HttpClient::Current() {
    if (App* app = App::Current()) return app->Service<NetService>().client;
    static HttpClient detached;  // nobody polls it: requests made without an App never end
    Log::Error("HTTP used without a running App");
    return detached;
}

std::uint64_t HttpClient::Send(HttpRequest request, Callback done) {
    // Takes its copy of saveTo before the next line moves the request away.
    auto t = impl_->NewTransfer(request.saveTo, std::move(done));
    t->request = std::move(request);
    // Refers to the transfer's own copy, not the parameter, so pointers taken from it below stay
    // valid until the transfer is erased.
    const HttpRequest& r = t->request;
    CURL* e = Impl::NewEasy(*t, r.url, r.timeoutSeconds, r.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A file keeps the bytes as sent; a body in memory may be compressed on the way.
    if (t->saveTo.empty()) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // Other verbs, such as PUT or DELETE, are sent as a POST with the verb replaced, so they
        // carry the body too.
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // libcurl does not copy these bytes; it reads them from the Transfer while sending. The
        // explicit size lets a body contain zero bytes, where libcurl would otherwise stop at the
        // first one.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    if (!r.basicAuth.empty()) {
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(e, CURLOPT_USERPWD, r.basicAuth.c_str());
    }
    for (const auto& [name, value] : r.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return impl_->Add(std::move(t));
}

std::uint64_t HttpClient::Send(FtpRequest request, Callback done) {
    auto t = impl_->NewTransfer(request.saveTo, std::move(done));
    t->ftp = std::move(request);
    const FtpRequest& r = t->ftp;
    CURL* e = Impl::NewEasy(*t, r.url, r.timeoutSeconds, r.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    std::string host;
    if (CURLU* u = curl_url()) {
        char* h = nullptr;
        if (curl_url_set(u, CURLUPART_URL, r.url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h)
            host = h;
        curl_free(h);
        curl_url_cleanup(u);
    }
    // Required, not tried: a server that refuses AUTH TLS fails the transfer.
    if (r.useTls || !IsLoopbackHost(host)) curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
    // With no user given, libcurl takes a login from the URL or else signs in as anonymous.
    if (!r.user.empty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, r.user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, r.password.c_str());
    }
    return impl_->Add(std::move(t));
}

Task<HttpResponse> HttpClient::Fetch(FtpRequest request) { return Impl::Fetch(*this, std::move(request)); }

bool HttpClient::IsLoopbackHost(std::string_view host) {
    // A URL writes an IPv6 host in brackets, so [::1] is compared as ::1.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    std::size_t i = 0;
    // The `<=` lets a trailing dot produce an empty last part: 127.0.0.1. has size 10, the fifth
    // round starts at 10 and fails. Without that final dot, i ends at 10 past a size of 9, with
    // four parts counted.
    while (i <= host.size()) {
        const std::size_t dot = std::min(host.find('.', i), host.size());
        const std::string_view part = host.substr(i, dot - i);
        int value = 0;
        // The whole part must be a number from 0 to 255, so names like 127.example.com are turned
        // down even though they pass the prefix test.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || ec != std::errc{} || end != part.data() + part.size() || value < 0 ||
            value > 255)
            return false;
        ++parts;
        i = dot + 1;
    }
    return parts == 4;
}

Task<HttpResponse> HttpClient::Fetch(HttpRequest request) { return Impl::Fetch(*this, std::move(request)); }

void HttpClient::Cancel(std::uint64_t id) {
    auto it = impl_->transfers.find(id);
    // An unknown id, or one whose transfer Poll has already collected, is ignored.
    if (it == impl_->transfers.end()) return;
    impl_->Drop(*it->second);
    impl_->transfers.erase(it);
}

void HttpClient::Poll() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Impl::Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        if (!raw) continue;
        HttpResponse response;
        // Copied now because `msg` is no longer valid once Drop removes the easy handle.
        const CURLcode code = msg->data.result;
        curl_off_t length = -1;
        if (curl_easy_getinfo(raw->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            response.contentLength = length;
        response.received = raw->received;
        if (code == CURLE_OK) {
            curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(raw->body);
            if (!Impl::Finish(*raw, response.Ok())) {
                response.status = 0;
                response.error = raw->writeError;
                response.failure = HttpFailure::NoAnswer;
            }
        } else {
            Impl::Finish(*raw, false);
            // An abort by Write is sorted by its own flags before the libcurl code is looked at.
            // The error text follows the same order, then prefers libcurl's detailed message to
            // the general one for the code.
            response.failure = raw->tooLarge || !raw->writeError.empty() ? HttpFailure::NoAnswer : FailureOf(code);
            response.error = raw->tooLarge              ? "reply too large"
                             : !raw->writeError.empty() ? raw->writeError
                             : raw->error[0]            ? std::string(raw->error)
                                                        : std::string(curl_easy_strerror(code));
        }
        impl_->ready.emplace_back(std::move(raw->done), std::move(response));
        // Copied because erasing the entry destroys the Transfer that holds it. The callback has
        // already been moved out above.
        const std::uint64_t id = raw->id;
        impl_->Drop(*raw);
        impl_->transfers.erase(id);
    }
    // Callbacks last: they may send or cancel.
    auto ready = std::move(impl_->ready);
    impl_->ready.clear();
    // Runs from a local list, so a callback that sends, cancels or polls again does not disturb
    // the loop. Callbacks must not throw, or the ones after them are lost.
    for (auto& [done, response] : ready)
        if (done) done(std::move(response));
}

// Counts a transfer until Poll has collected it; this number keeps the App's idle loop awake.
std::size_t HttpClient::InFlight() const { return impl_->transfers.size(); }

std::optional<HttpClient::Progress> HttpClient::ProgressOf(std::uint64_t id) const {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return std::nullopt;
    Progress p;
    // Counts unpacked bytes, while Content-Length gives the size on the wire. For a compressed
    // body `received` can pass `expected`, for example 4000 against 1000.
    p.received = it->second->received;
    curl_off_t length = -1;
    if (curl_easy_getinfo(it->second->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        p.expected = length;
    return p;
}

}  // namespace engine::net
