/*
 * Resolves asset keys through a JSON catalogue, fetches absent remote files and turns the files
 * into engine objects. A load tries the cache, then the catalogue, downloads if needed, queues a
 * read-and-decode job for the single worker thread and waits on the frame loop for its LoadState,
 * then builds and caches the asset. The catalogue and cache have no lock because jobs never touch
 * them; the job queue and each LoadState are shared with the worker under their own mutexes.
 */
#include "services/unplaced/AddressLoader.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "services/content/Constant.h"
#include "services/content/DownloadManager.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Read limits: 1,048,576 bytes (1 MiB) for the catalogue and 67,108,864 (64 MiB) for one asset. A
// read that does not come back Ok counts as no file.
constexpr std::size_t kMaxCatalogueBytes = 1u << 20;
constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

using Entry = AddressLoader::Entry;

// What the worker thread hands back: the file's text or its decoded picture.
struct LoadState {
    // Guards the fields below. `done` is set in the same locked section as the results, so a
    // waiter that sees it true sees them too; both optionals empty then means the read or the
    // decoding failed.
    std::mutex mutex;
    bool done = false;
    std::optional<std::string> text;
    std::optional<engine::Image> image;
};

// A relative path that stays inside its folder.
bool InsideFolder(const fs::path& p) {
    // The root name test also refuses "C:x" on Windows, which names a drive but is not absolute.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Whole parts are compared: "a/../b" is refused even though it would end up inside, while
    // "a..b" passes as an ordinary name.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

fs::path CataloguePath() {
    const fs::path setting = engine::Settings::Current().GetString(AddressLoader::kCatalogueSetting);
    // An empty setting must stay empty, since ReadCatalogue takes that as "not set"; joined below
    // it would become the config folder.
    if (setting.empty() || setting.is_absolute()) return setting;
    return engine::Settings::DefaultFile().parent_path() / setting;
}

// One per App: the catalogue, the assets loaded so far, and the thread that reads and decodes.
struct AssetService {
    bool read = false;
    std::map<std::string, Entry> entries;
    // The kind is part of the key, so one file can be cached as text, texture and sprite side by
    // side. Get casts the void pointer back by kind, so the stored object must be of exactly that
    // type.
    std::map<std::pair<std::string, AddressLoader::Kind>, std::shared_ptr<void>> loaded;

    // Guards `jobs`, `stop` and the starting of `worker`, not the three members above.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stop = false;
    std::thread worker;

    // The worker uses the mutex, the condition and the queue, so it is joined before any member is
    // destroyed. A job already running is finished first, and the join waits for it.
    ~AssetService() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            jobs.clear();  // loads still waiting are given up with the App
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    void Submit(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
            // Started by the first job, so an App that loads nothing has no extra thread. The new
            // thread blocks on the mutex until this scope ends and then finds the job queued.
            if (!worker.joinable()) worker = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition is tested before sleeping, so a job queued before the thread got here
            // is not missed.
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (stop) break;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            // Jobs run unlocked; otherwise Submit would hold up the frame loop for a whole read
            // and decode.
            lock.unlock();
            job();
            lock.lock();
        }
        lock.unlock();
        engine::EndImageThread();
    }

    void ReadCatalogue() {
        if (read) return;
        // Set before the attempt, so a failed read is neither repeated nor logged again until
        // Reset.
        read = true;
        const fs::path path = CataloguePath();
        if (path.empty()) {
            Log::Warning("no asset catalogue: the setting asset_catalogue is not set");
            return;
        }
        const engine::ReadResult file = engine::Files::ReadUpTo(path, kMaxCatalogueBytes);
        std::vector<std::string> malformed;
        auto parsed = file.status == engine::ReadStatus::Ok
                          ? AddressLoader::ParseCatalogue(file.bytes, path.parent_path(), engine::Files::DataDir(), &malformed)
                          : std::nullopt;
        if (!parsed) {
            Log::Warning("asset catalogue " + path.string() + " is missing or not a JSON object");
            return;
        }
        for (const std::string& key : malformed) Log::Warning("asset catalogue: entry \"" + key + "\" is malformed, left out");
        entries = std::move(*parsed);
    }

    // The pointer leads into `entries` and dies when Reset clears them, so a caller must copy what
    // it needs before any await.
    const Entry* Find(const std::string& key) {
        ReadCatalogue();
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
};

AssetService* Service() {
    engine::App* app = engine::App::Current();
    if (!app) {
        Log::Error("assets used without a running App");
        return nullptr;
    }
    return &app->Service<AssetService>();
}

// With the error code overload, a path that cannot be examined counts as absent instead of
// throwing.
bool Present(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Joined as they stand, with no slash put between.
std::string RemoteAddress(const Entry& e) { return Constant::ContentServer() + e.remote; }

// Maps the run-time kind back to Get's template type. The parameters are values because LoadThen
// returns while this may still be waiting. A failed load still reaches `done`, as null.
engine::Task<void> RunThen(std::string key, AddressLoader::Kind kind, std::function<void(std::shared_ptr<void>)> done) {
    AddressLoader loader;
    std::shared_ptr<void> asset;
    if (kind == AddressLoader::Kind::Text)
        asset = co_await loader.Get<std::string>(std::move(key));
    else if (kind == AddressLoader::Kind::Texture)
        asset = co_await loader.Get<engine::Texture>(std::move(key));
    else
        asset = co_await loader.Get<engine::Sprite>(std::move(key));
    done(std::move(asset));
}

}  // namespace

std::optional<std::map<std::string, Entry>> AddressLoader::ParseCatalogue(std::string_view text,
                                                                         const fs::path& catalogueFolder,
                                                                         const fs::path& dataFolder,
                                                                         std::vector<std::string>* malformed) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so it
    // leaves by the same exit as a wrong root.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    // A member of the wrong type is the whole entry's fault, never an exception out of the read.
    auto member = [](const nlohmann::json& v, const char* key, std::string fallback) -> std::optional<std::string> {
        // An absent member gives the fallback, a string its value, and any other type, null
        // included, gives nullopt.
        auto it = v.find(key);
        if (it == v.end()) return fallback;
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto parse = [&](const nlohmann::json& v) -> std::optional<Entry> {
        // `file` starts without a value, so an entry that is a number or an array fails the check
        // below. An object lacking "file" gets an empty path, which InsideFolder refuses.
        std::optional<std::string> file, folder = "data", remote = "";
        if (v.is_string()) {
            file = v.get<std::string>();
        } else if (v.is_object()) {
            file = member(v, "file", "");
            folder = member(v, "folder", "data");
            remote = member(v, "remote", "");
        }
        if (!file || !folder || !remote) return std::nullopt;
        const fs::path relative(*file);
        // InsideFolder judges the whole path, IsSafeFileName its last part, which Load later hands
        // to DownloadImage as the file name.
        if (!InsideFolder(relative) || !DownloadManager::IsSafeFileName(relative.filename().string())) return std::nullopt;
        if (*folder == "data") return Entry{dataFolder / relative, *remote};
        // Shipped files are not downloaded.
        if (*folder == "content" && remote->empty()) return Entry{catalogueFolder / relative, {}};
        return std::nullopt;
    };
    std::map<std::string, Entry> entries;
    for (const auto& [key, value] : root.items()) {
        if (std::optional<Entry> entry = parse(value))
            entries.emplace(key, std::move(*entry));
        else if (malformed)
            malformed->push_back(key);
    }
    return entries;
}

// The path is given whether or not the file exists yet.
std::optional<fs::path> AddressLoader::FileOf(const std::string& key) {
    AssetService* service = Service();
    const Entry* e = service ? service->Find(key) : nullptr;
    if (!e) return std::nullopt;
    return e->file;
}

// The worker and its queue carry on: a load in flight still finishes and enters its asset in the
// emptied cache. Assets held by callers live on through their own pointers.
void AddressLoader::Reset() {
    if (AssetService* service = Service()) {
        service->read = false;
        service->entries.clear();
        service->loaded.clear();
    }
}

// The cache is filled at the end, so overlapping loads of one key each do the work and the last to
// finish stays cached.
engine::Task<std::shared_ptr<void>> AddressLoader::Load(std::string key, Kind kind) {
    AssetService* service = Service();
    if (!service) co_return nullptr;
    if (auto it = service->loaded.find({key, kind}); it != service->loaded.end()) co_return it->second;
    const Entry* found = service->Find(key);
    if (!found) {
        Log::Warning("no asset \"" + key + "\" in the catalogue");
        co_return nullptr;
    }
    const Entry entry = *found;  // the catalogue may be reset while this waits
    if (!entry.remote.empty() && !Present(entry.file)) {
        DownloadManager downloads;
        // The outcome is not looked at here: without a file, the read below fails and the load
        // ends in null.
        co_await downloads.DownloadImage(RemoteAddress(entry), entry.file.parent_path().string(),
                                         entry.file.filename().string());
    }
    // Shared with the job, which captures nothing of this coroutine's frame, so the worker has
    // valid memory to write to whatever becomes of the waiting side.
    auto state = std::make_shared<LoadState>();
    service->Submit([state, file = entry.file, kind] {
        engine::ReadResult read = engine::Files::ReadUpTo(file, kMaxAssetBytes);
        std::optional<engine::Image> image;
        std::optional<std::string> text;
        if (read.status == engine::ReadStatus::Ok) {
            if (kind == Kind::Text)
                text = std::move(read.bytes);
            else
                image = engine::LoadImageBytes(read.bytes.data(), read.bytes.size());
        }
        // Taken after the slow work, so the per-frame look at `done` waits for two moves at most,
        // not for a decode.
        std::lock_guard lock(state->mutex);
        state->text = std::move(text);
        state->image = std::move(image);
        state->done = true;
    });
    engine::Until loadedWait{[raw = state.get()] {
        std::lock_guard lock(raw->mutex);
        return raw->done;
    }};
    co_await loadedWait;
    std::shared_ptr<void> asset;
    {
        // The job delivers plain text or pixels; textures and sprites are created here, after the
        // wait, off the worker thread.
        std::lock_guard lock(state->mutex);
        if (kind == Kind::Text && state->text)
            asset = std::make_shared<std::string>(std::move(*state->text));
        else if (kind == Kind::Texture && state->image)
            asset = engine::Texture::Create(std::move(*state->image), key);
        else if (kind == Kind::Sprite && state->image)
            asset = engine::Sprite::FromImage(std::move(*state->image), key);
    }
    // Failures are not cached, so the next load of the key tries again.
    if (!asset) {
        Log::Warning("asset \"" + key + "\" could not be loaded from " + entry.file.string());
        co_return nullptr;
    }
    // The App (and with it the service) outlives every task it runs.
    if (AssetService* now = Service()) now->loaded[{key, kind}] = asset;
    co_return asset;
}

void AddressLoader::LoadThen(std::string key, Kind kind, std::function<void(std::shared_ptr<void>)> done) {
    RunThen(std::move(key), kind, std::move(done));  // dropped: runs to its end on its own
}

engine::Task<std::int64_t> AddressLoader::DownloadSize(std::string key) {
    AssetService* service = Service();
    const Entry* found = service ? service->Find(key) : nullptr;
    // Nothing is left to fetch in these cases, so no request is sent.
    if (!found || found->remote.empty() || Present(found->file)) co_return 0;
    engine::net::HttpRequest request;
    request.method = "HEAD";
    request.url = RemoteAddress(*found);
    request.timeoutSeconds = DownloadManager::kTimeoutSeconds;
    const engine::net::HttpResponse r = co_await engine::net::HttpClient::Current().Fetch(std::move(request));
    if (!r.Ok()) {
        Log::Warning("download size of \"" + key + "\" unknown: " + (r.Replied() ? "HTTP status " + std::to_string(r.status) : r.error));
        co_return 0;
    }
    // A negative length becomes 0, the same answer as for an unknown size.
    co_return std::max<std::int64_t>(0, r.contentLength);
}

engine::Task<bool> AddressLoader::Download(std::string key, std::function<void(float)> progress) {
    AssetService* service = Service();
    const Entry* found = service ? service->Find(key) : nullptr;
    if (!found) {
        Log::Warning("no asset \"" + key + "\" in the catalogue");
        co_return false;
    }
    const Entry entry = *found;
    // An entry without a remote cannot be fetched, so the answer is simply whether its file
    // exists.
    if (entry.remote.empty() || Present(entry.file)) co_return Present(entry.file);
    engine::net::HttpRequest request;
    request.url = RemoteAddress(entry);
    request.timeoutSeconds = DownloadManager::kTimeoutSeconds;
    request.saveTo = entry.file;
    // The reply callback fills this and the loop polls it. Both own it, so neither depends on the
    // other's lifetime.
    auto result = std::make_shared<std::optional<engine::net::HttpResponse>>();
    engine::net::HttpClient& http = engine::net::HttpClient::Current();
    const std::uint64_t id = http.Send(std::move(request), [result](engine::net::HttpResponse r) { *result = std::move(r); });
    // The loop ends once the reply is in, so the last fraction passed on may be below 1.
    while (!result->has_value()) {
        if (progress) {
            const auto p = http.ProgressOf(id);
            float fraction = 0.0f;
            // 50 of 200 bytes gives 0.25. Without an announced size it stays 0, and the cap holds
            // it at 1 if more arrives than announced.
            if (p && p->expected > 0) fraction = std::min(1.0f, static_cast<float>(p->received) / static_cast<float>(p->expected));
            progress(fraction);
        }
        // Hands the frame back between looks; without it this loop would block the frame loop.
        co_await engine::NextFrame{};
    }
    if (!(*result)->Ok()) {
        const auto& r = **result;
        Log::Warning("download of \"" + key + "\" failed: " + (r.Replied() ? "HTTP status " + std::to_string(r.status) : r.error));
        co_return false;
    }
    co_return true;
}

engine::Task<void> CoreAddressables::Exucte() { co_return; }
