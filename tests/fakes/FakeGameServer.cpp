/*
 * Runs an in-memory HTTP server whose replies a test can delay, replace or inspect. Each request
 * that reaches the catch-all handler goes through State::Serve, which records it, waits if its
 * endpoint is held, applies the first matching fault and otherwise passes it to Handle for the
 * normal answer. The public methods change or read the same State from the test's thread, under
 * the same mutex as the handlers. One condition variable joins the two sides: holds, releases,
 * cleared faults and shutdown are all signalled through it. Tokens come from Authenticate through
 * Grant and are checked by Bearer before account, storage or leaderboard data is touched.
 */
#include "tests/fakes/FakeGameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

namespace fakes {

using nlohmann::json;

namespace {

// Unpadded base64 with the URL alphabet. The single byte "M" (77) gives index 19, "T", with 2 bits
// left over; shifted up by 4 they make index 16, so the result is "TQ".
std::string Base64Url(std::string_view in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned buf = 0;
    int bits = 0;
    for (unsigned char c : in) {
        // Bits already written are not cleared: they move up and the & 63 masks them out, while
        // overflow of the unsigned buffer just drops them.
        buf = (buf << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += t[(buf >> bits) & 63];
        }
    }
    // After whole bytes, 2 or 4 bits can remain; they are filled with zeros on the right to make
    // the last character.
    if (bits > 0) out += t[(buf << (6 - bits)) & 63];
    return out;
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The reply carries two numbers: the HTTP status and a separate code in the JSON body. In this
// file 400 goes with 3, 401 with 16 and 404 with 5.
void Error(httplib::Response& res, int status, int code, const std::string& message) {
    res.status = status;
    res.set_content(json{{"code", code}, {"message", message}}.dump(), "application/json");
}

void Ok(httplib::Response& res, const json& body) {
    res.status = 200;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

struct FakeGameServer::State {
    struct User {
        std::string id;
        std::string username;
        std::string displayName;
        std::string password;
    };
    // Endpoint is a prefix of "METHOD /path"; status and message are used by ErrorReply alone.
    struct FaultRule {
        std::string endpoint;
        Fault fault;
        int status;
        std::string message;
    };
    // The username is a copy taken when the record is written, so a later rename shows on a board
    // only after the next score is posted.
    struct Record {
        std::string username;
        std::int64_t score = 0;
        std::int64_t subscore = 0;
        int numScore = 0;
    };

    // Guards the data below except the server, the thread and the atomic loopEnded. Mutable, as is
    // the condition variable, so that const readers can lock and wait.
    mutable std::mutex mutex;
    // Shared by waiters with different conditions (a held ticket, a cleared fault, shutdown,
    // WaitHeld), so changes must use notify_all: notify_one could wake one whose condition is
    // still false and leave the right one asleep.
    mutable std::condition_variable changed;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> loopEnded{false};  // the listen loop has returned
    // Read and written under the mutex. Once true, no handler wait blocks any more, including for
    // requests that arrive later.
    bool stopping = false;

    std::vector<Request> requests;
    std::vector<FaultRule> faults;
    std::vector<std::string> holds;
    std::deque<std::uint64_t> held;  // tickets of held requests, oldest first
    std::uint64_t nextTicket = 1;
    // Counts clearings of faults. A NoReply request remembers the value it saw and ends when it
    // differs, so it need not look at its rule again.
    std::uint64_t faultGeneration = 0;

    std::int64_t tokenLifetime = 3600;
    std::uint64_t revokedBelow = 0;  // tokens with a serial below it are refused
    std::uint64_t nextSerial = 1;
    std::map<std::string, std::pair<std::string, std::uint64_t>> tokens;  // token -> user id, serial

    std::map<std::string, User> users;  // by id
    // One index per sign-in kind, so the same id text used as a device id and as a custom id leads
    // to two accounts.
    std::map<std::string, std::string> devices, emails, customs;  // id -> user id
    // The key is user id, collection, key, in that order.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> storage;
    // Board name, then user id, then that user's single record.
    std::map<std::string, std::map<std::string, Record>> boards;
    int nextUser = 1;

    // The first match wins, and SetFault inserts at the front, so the newest matching rule
    // overrides older ones. The pointer is good only until the faults vector changes, which can
    // happen whenever the mutex is given up.
    const FaultRule* FaultFor(const std::string& endpoint) const {
        for (const auto& f : faults)
            if (endpoint.starts_with(f.endpoint)) return &f;
        return nullptr;
    }
    bool Held(const std::string& endpoint) const {
        return std::any_of(holds.begin(), holds.end(), [&](const std::string& h) { return endpoint.starts_with(h); });
    }

    // Makes a token with three dot-separated parts. The last holds the serial, so two sign-ins of
    // one user within the same second still get different tokens; otherwise the second would
    // overwrite the first in the map and give a revoked token a new serial.
    std::string Grant(const User& u) {
        const std::uint64_t serial = nextSerial++;
        const json payload{{"uid", u.id}, {"usn", u.username}, {"exp", Now() + tokenLifetime}};
        std::string token = Base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url(payload.dump()) + "." +
                            Base64Url("sig" + std::to_string(serial));
        tokens[token] = {u.id, serial};
        return token;
    }

    // The signed-in user, or null after writing the 401.
    User* Bearer(const httplib::Request& req, httplib::Response& res) {
        const std::string h = req.get_header_value("Authorization");
        if (!h.starts_with("Bearer ")) {
            Error(res, 401, 16, "Auth token required");
            return nullptr;
        }
        const std::string token = h.substr(7);
        auto it = tokens.find(token);
        // The order matters: ExpiryOf expects a well-formed token, and the lookup before it lets
        // through only those Grant made. A token whose expiry equals the current second is already
        // refused.
        if (it != tokens.end() && it->second.second >= revokedBelow && Now() < ExpiryOf(token))
            return &users.at(it->second.first);
        Error(res, 401, 16, "Auth token invalid");
        return nullptr;
    }

    // Reads the expiry back from the token's middle part, reversing Base64Url: 6 bits in per
    // character, a byte out whenever 8 are ready, leftover filler bits dropped. Returns 0, which
    // counts as long expired, when there is no "exp".
    static std::int64_t ExpiryOf(const std::string& token) {
        const auto a = token.find('.');
        const auto b = token.find('.', a + 1);
        const std::string seg = token.substr(a + 1, b - a - 1);
        std::string out;
        unsigned buf = 0;
        int bits = 0;
        for (char c : seg) {
            static const std::string t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
            buf = (buf << 6) | static_cast<unsigned>(t.find(c));
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out += static_cast<char>((buf >> bits) & 0xff);
            }
        }
        const json j = json::parse(out, nullptr, false);
        return j.is_object() && j.contains("exp") ? j["exp"].get<std::int64_t>() : 0;
    }

    // Signs in to an account or creates it. The checks run in a fixed order (server key, body, id,
    // account, password), so a request with several mistakes gets the error of the first.
    void Authenticate(const std::string& kind, const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") != "Basic ZGVmYXVsdGtleTo=") {
            Error(res, 401, 16, "Server key invalid");
            return;
        }
        const json body = json::parse(req.body, nullptr, false);
        if (!body.is_object()) {
            Error(res, 400, 3, "invalid character in JSON");
            return;
        }
        // Creation is the default: without the parameter an unknown id makes an account, while
        // create=false turns it into a 404.
        const bool create = !req.has_param("create") || req.get_param_value("create") == "true";
        const std::string username = req.get_param_value("username");
        std::map<std::string, std::string>* index = kind == "device" ? &devices : kind == "custom" ? &customs : &emails;
        const std::string id = kind == "email" ? body.value("email", "") : body.value("id", "");
        if (id.empty()) {
            Error(res, 400, 3, kind == "email" ? "Email address and password is required." : "ID is required.");
            return;
        }
        bool created = false;
        auto it = index->find(id);
        if (it == index->end()) {
            if (!create) {
                Error(res, 404, 5, "User account not found.");
                return;
            }
            User u;
            char buf[40];
            // The counter fills the last 12 digits, and the 36 characters plus the terminator fit
            // the buffer.
            std::snprintf(buf, sizeof buf, "00000000-0000-4000-8000-%012d", nextUser++);
            u.id = buf;
            // The counter has already moved on, hence the minus one: the first account ends in
            // 000000000001 and is named "user1".
            u.username = username.empty() ? "user" + std::to_string(nextUser - 1) : username;
            if (kind == "email") u.password = body.value("password", "");
            users[u.id] = u;
            // Points the iterator at the new entry, because the token below is granted through it
            // for new and existing accounts alike.
            it = index->emplace(id, u.id).first;
            created = true;
        } else if (kind == "email" && users[it->second].password != body.value("password", "")) {
            Error(res, 401, 16, "Invalid credentials.");
            return;
        }
        json out{{"token", Grant(users[it->second])}, {"refresh_token", "refresh"}};
        if (created) out["created"] = true;
        Ok(res, out);
    }

    // Routes by path and method, with the mutex held by Serve; the helpers it calls rely on that
    // and must not lock it again. Sign-in and the health check come before Bearer because they
    // need no token.
    void Handle(const httplib::Request& req, httplib::Response& res) {
        const std::string& p = req.path;
        const std::string& m = req.method;
        if (p.starts_with("/v2/account/authenticate/") && m == "POST") return Authenticate(p.substr(25), req, res);
        if (p == "/healthcheck") return Ok(res, json::object());
        User* u = Bearer(req, res);
        // Bearer has already written the 401.
        if (!u) return;
        // No body counts as an empty object, so GET requests pass. Parsing does not throw: bad
        // JSON gives a discarded value, which is not an object and ends in the 400 below.
        const json body = req.body.empty() ? json::object() : json::parse(req.body, nullptr, false);
        if (!body.is_object()) return Error(res, 400, 3, "invalid character in JSON");
        if (p == "/v2/account" && m == "GET") {
            json user{{"id", u->id}, {"username", u->username}};
            if (!u->displayName.empty()) user["display_name"] = u->displayName;
            return Ok(res, json{{"user", user}});
        }
        if (p == "/v2/account" && m == "PUT") {
            if (body.contains("username")) {
                const std::string name = body["username"].get<std::string>();
                if (name.empty()) return Error(res, 400, 3, "Username invalid, must be 1-128 bytes.");
                // The user's own id is skipped, so sending the current name again succeeds. A
                // refused name returns before display_name is looked at, leaving the account as it
                // was.
                for (const auto& [id, other] : users)
                    if (id != u->id && other.username == name) return Error(res, 400, 3, "Username is already in use.");
                u->username = name;
            }
            if (body.contains("display_name")) u->displayName = body["display_name"].get<std::string>();
            return Ok(res, json::object());
        }
        // A read, despite the POST: the wanted ids come in the body. Unknown ones are skipped, and
        // when none is found the reply is {} without an "objects" field.
        if (p == "/v2/storage" && m == "POST") {
            json objects = json::array();
            for (const auto& id : body.value("object_ids", json::array())) {
                auto key = std::make_tuple(id.value("user_id", ""), id.value("collection", ""), id.value("key", ""));
                auto it = storage.find(key);
                if (it == storage.end()) continue;
                objects.push_back({{"collection", std::get<1>(key)},
                                   {"key", std::get<2>(key)},
                                   {"user_id", std::get<0>(key)},
                                   {"value", it->second},
                                   {"version", "v"},
                                   {"permission_read", 1},
                                   {"permission_write", 1}});
            }
            return Ok(res, objects.empty() ? json::object() : json{{"objects", objects}});
        }
        if (p == "/v2/storage" && m == "PUT") {
            json acks = json::array();
            for (const auto& o : body.value("objects", json::array())) {
                const std::string value = o.value("value", "");
                // The value is text that must itself parse to a JSON object: "{}" is accepted, "5"
                // or "[1]" is not. It is stored as the text received, not re-serialised.
                const json parsed = json::parse(value, nullptr, false);
                if (!parsed.is_object()) return Error(res, 400, 3, "Value must be a JSON object.");
                storage[{u->id, o.value("collection", ""), o.value("key", "")}] = value;
                acks.push_back({{"collection", o.value("collection", "")},
                                {"key", o.value("key", "")},
                                {"version", "v"},
                                {"user_id", u->id}});
            }
            return Ok(res, json{{"acks", acks}});
        }
        if (p.starts_with("/v2/leaderboard/")) {
            const std::string board = p.substr(16);
            auto b = boards.find(board);
            if (b == boards.end()) return Error(res, 404, 5, "Leaderboard not found.");
            if (m == "POST") {
                // Accepts a number or its text, so 120 and "120" are equal; a missing field counts
                // as 0.
                auto number = [&](const char* k) -> std::int64_t {
                    if (!body.contains(k)) return 0;
                    return body[k].is_string() ? std::stoll(body[k].get<std::string>()) : body[k].get<std::int64_t>();
                };
                Record& r = b->second[u->id];
                r.username = u->username;
                // Only the score keeps its best; the subscore is that of the latest post. Posting
                // 500 and then 300 leaves a score of 500 with num_score 2.
                r.score = std::max(r.score, number("score"));
                r.subscore = number("subscore");
                ++r.numScore;
                return Ok(res, json{{"leaderboard_id", board}, {"owner_id", u->id}, {"username", r.username},
                                    {"score", std::to_string(r.score)}, {"num_score", r.numScore}});
            }
            const int limit = req.has_param("limit") ? std::stoi(req.get_param_value("limit")) : 1;
            std::vector<std::pair<std::string, Record>> rows(b->second.begin(), b->second.end());
            // Rows start in user id order and the stable sort keeps it for ties: a with 50, b with
            // 80 and c with 80 come out as b, c, a with ranks 1, 2, 3.
            std::stable_sort(rows.begin(), rows.end(), [](auto& x, auto& y) { return x.second.score > y.second.score; });
            json records = json::array();
            for (int i = 0; i < static_cast<int>(rows.size()) && i < limit; ++i)
                records.push_back({{"leaderboard_id", board}, {"owner_id", rows[i].first},
                                   {"username", rows[i].second.username},
                                   {"score", std::to_string(rows[i].second.score)}, {"rank", std::to_string(i + 1)}});
            return Ok(res, records.empty() ? json::object() : json{{"records", records}});
        }
        Error(res, 404, 5, "Not Found");
    }

    // Entry point for the routed requests, run on a pool thread. The lock is held to the end, so
    // replies are made one at a time, except that the waits below give it up and let other
    // requests and the test go on.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        Request r{req.method, req.path, {}, req.body, req.get_header_value("Authorization")};
        for (const auto& [k, v] : req.params) r.query += (r.query.empty() ? "" : "&") + k + "=" + v;
        // Taken before the request is moved into the log, since it is needed afterwards.
        const std::string endpoint = r.Endpoint();
        std::unique_lock lock(mutex);
        requests.push_back(std::move(r));
        changed.notify_all();
        if (Held(endpoint)) {
            // The ticket is this request's place in the queue. It is released when the ticket is
            // gone from the list, whoever removed it, which lets ReleaseOne pick exactly one
            // request.
            const std::uint64_t ticket = nextTicket++;
            held.push_back(ticket);
            // Wakes WaitHeld, which counts the tickets.
            changed.notify_all();
            changed.wait(lock, [&] { return stopping || std::find(held.begin(), held.end(), ticket) == held.end(); });
        }
        // Looked up after the hold, so a fault set or cleared while the request was held decides
        // its reply.
        if (const FaultRule* f = FaultFor(endpoint)) {
            switch (f->fault) {
                case Fault::ErrorReply:
                    return Error(res, f->status, f->status == 401 ? 16 : f->status == 404 ? 5 : 13, f->message);
                case Fault::Malformed:
                    res.status = 200;
                    res.set_content("<html>not json", "text/html");
                    return;
                case Fault::NoReply: {
                    const std::uint64_t gen = faultGeneration;
                    // Gives up the mutex, so the rules may change meanwhile; the rule pointer must
                    // not be used after this, and the reply below uses fixed values.
                    changed.wait(lock, [&] { return stopping || faultGeneration != gen; });
                    return Error(res, 504, 4, "late");
                }
                case Fault::Drop:
                    // Promises 64 bytes, then the provider fails at once, so the body never
                    // arrives and httplib abandons the connection. It runs after Serve has
                    // returned, without the mutex.
                    res.set_content_provider(64, "application/json",
                                             [](size_t, size_t, httplib::DataSink&) { return false; });
                    return;
            }
        }
        Handle(req, res);
    }
};

FakeGameServer::FakeGameServer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    // Indexing creates the empty board. Boards must exist beforehand, as requests for unknown ones
    // get a 404.
    for (const char* b : {"solitaire_most_win", "solitaire_most_play", "solitaire_best_score_classic",
                          "solitaire_best_score_day", "solitaire_best_score_stage"})
        s.boards[b];
    // A held or unanswered request blocks its worker thread for as long as it waits, so the pool
    // must be larger than the number of requests a test keeps waiting. The server takes ownership
    // of the pool.
    s.server.new_task_queue = [] { return new httplib::ThreadPool(48); };
    s.server.set_keep_alive_timeout(1);  // idle connections must not hold up the stop
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { state_->Serve(req, res); };
    s.server.Get(".*", handler);
    s.server.Post(".*", handler);
    s.server.Put(".*", handler);
    s.server.Delete(".*", handler);
    // Binding happens here and not on the thread, so the port is known when the constructor
    // returns.
    port_ = s.server.bind_to_any_port("127.0.0.1");
    s.thread = std::thread([this] {
        state_->server.listen_after_bind();
        state_->loopEnded = true;
    });
}

// Frees the waiting handlers first, then stops the loop and joins its thread. Without the first
// step, workers would stay blocked in their waits and the join could not finish.
FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->changed.notify_all();
    }
    // The socket listens from bind on, but a stop before the loop runs is lost and the loop would
    // then serve for ever: on a loaded machine its thread may start long after a short test ends.
    // So the stop waits for the loop to run, however late.
    while (!state_->loopEnded) {
        if (state_->server.is_running()) {
            state_->server.stop();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (state_->thread.joinable()) state_->thread.join();
}

std::string FakeGameServer::SettingsJson() const {
    return json{{"server_scheme", "http"}, {"server_host", "127.0.0.1"}, {"server_port", port_}, {"server_key", "defaultkey"}}
        .dump();
}

// Port 0 lets the system pick a free port, which getsockname then reads back. Returns 0 if either
// call fails.
int FakeGameServer::RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);  // bound but never listening: closed again, nothing answers there
    return port;
}

std::vector<FakeGameServer::Request> FakeGameServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

// Takes no lock itself: the call to Requests() does, and locking the non-recursive mutex twice
// would deadlock. The filter then works on a copy.
std::vector<FakeGameServer::Request> FakeGameServer::Requests(std::string_view endpoint) const {
    std::vector<Request> out;
    for (auto& r : Requests())
        if (r.Endpoint().starts_with(endpoint)) out.push_back(r);
    return out;
}

int FakeGameServer::Count(std::string_view endpoint) const { return static_cast<int>(Requests(endpoint).size()); }

void FakeGameServer::ClearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

// Goes in front so that it overrides older rules that match the same request; those apply again
// once this one is cleared.
void FakeGameServer::SetFault(std::string endpoint, Fault fault, int status, std::string message) {
    std::lock_guard lock(state_->mutex);
    state_->faults.insert(state_->faults.begin(), {std::move(endpoint), fault, status, std::move(message)});
}

// Removes every rule with exactly this endpoint text, not those that merely share the prefix.
// Raising the generation ends all waiting NoReply requests, even those of other endpoints.
void FakeGameServer::ClearFault(const std::string& endpoint) {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->faults, [&](const State::FaultRule& f) { return f.endpoint == endpoint; });
    ++state_->faultGeneration;
    state_->changed.notify_all();
}

void FakeGameServer::ClearFaults() {
    std::lock_guard lock(state_->mutex);
    state_->faults.clear();
    ++state_->faultGeneration;
    state_->changed.notify_all();
}

// Affects requests that arrive from now on, and stays in force until ReleaseAll.
void FakeGameServer::Hold(std::string endpoint) {
    std::lock_guard lock(state_->mutex);
    state_->holds.push_back(std::move(endpoint));
}

// Lets the oldest request go while the hold stays, so the next one to arrive is held again. With
// nothing held it has no effect and is not remembered for later.
void FakeGameServer::ReleaseOne() {
    std::lock_guard lock(state_->mutex);
    if (!state_->held.empty()) state_->held.pop_front();
    state_->changed.notify_all();
}

void FakeGameServer::ReleaseAll() {
    std::lock_guard lock(state_->mutex);
    state_->holds.clear();
    state_->held.clear();
    state_->changed.notify_all();
}

int FakeGameServer::HeldCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->held.size());
}

// Waiting gives up the mutex, so handlers can add their tickets meanwhile. Returns at once if
// enough are held already.
bool FakeGameServer::WaitHeld(int n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, limit, [&] { return static_cast<int>(state_->held.size()) >= n; });
}

// The expiry is written into a token when it is granted, so tokens already handed out keep theirs.
void FakeGameServer::SetTokenLifetime(std::chrono::seconds lifetime) {
    std::lock_guard lock(state_->mutex);
    state_->tokenLifetime = lifetime.count();
}

// After serials 1 to 3 the next is 4: the limit becomes 4, the three old tokens fall below it and
// the next one granted passes.
void FakeGameServer::RevokeTokens() {
    std::lock_guard lock(state_->mutex);
    state_->revokedBelow = state_->nextSerial;
}

std::optional<std::string> FakeGameServer::StoredValue(const std::string& userId, const std::string& collection,
                                                       const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->storage.find({userId, collection, key});
    if (it == state_->storage.end()) return std::nullopt;
    return it->second;
}

// Stores the text as given, without the JSON object check that a PUT makes, so a test can plant
// any value.
void FakeGameServer::SetStoredValue(const std::string& userId, const std::string& collection, const std::string& key,
                                    std::string value) {
    std::lock_guard lock(state_->mutex);
    state_->storage[{userId, collection, key}] = std::move(value);
}

std::string FakeGameServer::DeviceUser(const std::string& deviceId) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->devices.find(deviceId);
    return it == state_->devices.end() ? std::string() : it->second;
}

std::string FakeGameServer::DisplayName(const std::string& userId) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->users.find(userId);
    return it == state_->users.end() ? std::string() : it->second.displayName;
}

std::optional<std::int64_t> FakeGameServer::Score(const std::string& board, const std::string& userId) const {
    std::lock_guard lock(state_->mutex);
    auto b = state_->boards.find(board);
    if (b == state_->boards.end()) return std::nullopt;
    auto r = b->second.find(userId);
    if (r == b->second.end()) return std::nullopt;
    return r->second.score;
}

// Sets the score outright, even to a lower one, where a posted score keeps the best. A missing
// board is created, and the user id need not belong to an account.
void FakeGameServer::AddRecord(const std::string& board, const std::string& userId, const std::string& username,
                               std::int64_t score) {
    std::lock_guard lock(state_->mutex);
    auto& r = state_->boards[board][userId];
    r.username = username;
    r.score = score;
    ++r.numScore;
}

}  // namespace fakes
