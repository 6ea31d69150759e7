#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine::net {

namespace {

// A reply larger than this is cut off as a failure: no call of ours gets near it.
constexpr std::size_t kMaxBody = 8u << 20;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Millis(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;  // keeps the body and the strings alive for libcurl
        std::string body;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
        Callback done;
    };

    CURLM* multi = nullptr;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::uint64_t nextId = 1;
    std::vector<std::pair<Callback, HttpResponse>> ready;  // reused between polls

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->body.size() + n > kMaxBody) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    void Drop(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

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
    NetService() {
        app = App::Current();
        if (app) hook = app->AddFrameHook(FramePhase::Cleanup, [this] { client.Poll(); });
    }
    ~NetService() {
        if (app) app->RemoveFrameHook(hook);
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
    auto t = std::make_unique<Impl::Transfer>();
    t->id = impl_->nextId++;
    t->request = std::move(request);
    t->done = std::move(done);
    CURL* e = curl_easy_init();
    t->easy = e;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(r.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(std::min(r.connectTimeoutSeconds, r.timeoutSeconds)));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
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
    curl_multi_add_handle(impl_->multi, e);
    const std::uint64_t id = t->id;
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

Task<HttpResponse> HttpClient::Fetch(HttpRequest request) {
    auto result = std::make_shared<std::optional<HttpResponse>>();
    Send(std::move(request), [result](HttpResponse r) { *result = std::move(r); });
    // A named wait: GCC 12 destroys a co_await temporary holding a shared_ptr twice.
    Until arrived{[raw = result.get()] { return raw->has_value(); }};
    co_await arrived;
    co_return std::move(**result);
}

void HttpClient::Cancel(std::uint64_t id) {
    auto it = impl_->transfers.find(id);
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
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(raw->body);
        } else {
            response.error = raw->tooLarge ? "reply too large"
                             : raw->error[0] ? std::string(raw->error)
                                             : std::string(curl_easy_strerror(code));
        }
        impl_->ready.emplace_back(std::move(raw->done), std::move(response));
        const std::uint64_t id = raw->id;
        impl_->Drop(*raw);
        impl_->transfers.erase(id);
    }
    // Callbacks last: they may send or cancel.
    auto ready = std::move(impl_->ready);
    impl_->ready.clear();
    for (auto& [done, response] : ready)
        if (done) done(std::move(response));
}

std::size_t HttpClient::InFlight() const { return impl_->transfers.size(); }

}  // namespace engine::net
