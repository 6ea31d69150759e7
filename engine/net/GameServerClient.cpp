/*
 * Makes sign-in, account, storage and leaderboard calls to a game server as JSON over HTTP. A
 * client method builds the request data and passes it by value, with a Link, to a coroutine that
 * fetches the reply and hands it to one of the Read functions. These share Body, which sorts
 * replies three ways: none or a malformed one throws, an error status fills the result's error,
 * and a good one yields the object to read from. The session token is not kept by the client; the
 * caller passes it to each call that needs it.
 */
#include "engine/net/GameServerClient.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine::net {

namespace {

using nlohmann::json;

// Works byte by byte, so UTF-8 text becomes one escape per byte: "a b/é" gives "a%20b%2F%C3%A9".
// The loop variable must be unsigned, or bytes above 127 would give a negative index into the
// digits.
std::string UrlEncode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Takes both the URL and the plain alphabet, stops at the first '=' and does not need padding; any
// other character fails the whole input. "TWE" holds the values 19, 22 and 4: after the second, 12
// bits are in and 'M' goes out, after the third 10 bits are in and 'a' goes out, and the last 2
// bits are dropped.
std::optional<std::string> Base64UrlDecode(std::string_view in) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : in) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-' || c == '+') v = 62;
        else if (c == '_' || c == '/') v = 63;
        else if (c == '=') break;
        else return std::nullopt;
        // Old bits are never masked off. They shift out of the unsigned buffer, and the 0xff below
        // picks just the byte that is due.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

// A member as text: strings as they stand, numbers in decimal (int64 fields come as strings).
std::string Text(const json& j, const char* key) {
    // A missing key, null, a bool, a fraction or a nested value all give an empty string, so
    // callers cannot tell these from a member that is really empty.
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Unsigned first: an unsigned number counts as an integer too, and past int64 would wrap.
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return {};
}

// Null when the member is missing or no array, which the list readers treat as an empty list. The
// pointer leads into j and is good only as long as j lives unchanged.
const json* Array(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? &*it : nullptr;
}

// Must cope with bodies that are not JSON, such as a proxy's HTML page: parsing without exceptions
// then gives a value that is no object, and the message falls back to the status, as in "HTTP
// 502". The code is taken only when it is an integer.
ServerError ErrorFrom(const HttpResponse& r) {
    ServerError e;
    e.httpStatus = static_cast<int>(r.status);
    const json j = json::parse(r.body, nullptr, false);
    if (j.is_object()) {
        e.message = Text(j, "message");
        if (e.message.empty()) e.message = Text(j, "error");
        if (auto it = j.find("code"); it != j.end() && it->is_number_integer()) e.grpcCode = it->get<int>();
    }
    if (e.message.empty()) e.message = "HTTP " + std::to_string(r.status);
    return e;
}

// The reply's JSON object; throws when there was no reply or the body is not an object.
// nullopt stands for a server error reply, given back through `error`.
std::optional<json> Body(const HttpResponse& r, std::optional<ServerError>& error) {
    // This case throws instead of filling the error, because there is no status to report;
    // Classify(const std::exception&) later gets the kind back out of the exception.
    if (!r.Replied()) {
        const ServerFailure kind = r.failure == HttpFailure::Timeout ? ServerFailure::Timeout
                                   : r.failure == HttpFailure::Tls   ? ServerFailure::Tls
                                                                     : ServerFailure::NoAnswer;
        throw ServerUnreachable(r.error.empty() ? "no reply" : r.error, kind);
    }
    if (!r.Ok()) {
        error = ErrorFrom(r);
        return std::nullopt;
    }
    // An empty body on success counts as {}, so calls that return no content pass. A bare list or
    // broken JSON throws.
    json j = json::parse(r.body.empty() ? std::string_view("{}") : std::string_view(r.body), nullptr, false);
    if (!j.is_object()) throw ServerProtocolError("reply is not a JSON object");
    return j;
}

// The initializer is positional and must follow the field order of LeaderboardRecord. Missing
// members become empty strings; score and rank stay text.
LeaderboardRecord RecordFrom(const json& j) {
    if (!j.is_object()) throw ServerProtocolError("leaderboard record is not an object");
    return {Text(j, "leaderboard_id"), Text(j, "owner_id"), Text(j, "username"),
            Text(j, "score"),          Text(j, "subscore"), Text(j, "rank")};
}

}  // namespace

ServerResult<ServerSession> ReadSessionReply(const HttpResponse& reply) {
    ServerResult<ServerSession> out;
    std::optional<json> j = Body(reply, out.error);
    if (!j) return out;
    // A missing token reads as an empty string, which FromToken rejects for having no dots, so one
    // check covers both a missing and a malformed token.
    std::optional<ServerSession> s = ServerSession::FromToken(Text(*j, "token"));
    if (!s) throw ServerProtocolError("sign-in reply without a session token");
    s->refreshToken = Text(*j, "refresh_token");
    auto created = j->find("created");
    // Missing or of another type counts as false.
    s->created = created != j->end() && created->is_boolean() && created->get<bool>();
    out.value = std::move(*s);
    return out;
}

// The user object is required, but its members are not: each may come back empty.
ServerResult<ServerAccount> ReadAccountReply(const HttpResponse& reply) {
    ServerResult<ServerAccount> out;
    std::optional<json> j = Body(reply, out.error);
    if (!j) return out;
    auto user = j->find("user");
    if (user == j->end() || !user->is_object()) throw ServerProtocolError("account reply without a user");
    out.value = ServerAccount{Text(*user, "id"), Text(*user, "username"), Text(*user, "display_name")};
    return out;
}

// The reply's content is ignored, yet it must still be a JSON object. A set value marks success,
// since there is nothing else to return.
ServerResult<Empty> ReadEmptyReply(const HttpResponse& reply) {
    ServerResult<Empty> out;
    if (Body(reply, out.error)) out.value = Empty{};
    return out;
}

ServerResult<std::vector<StorageObject>> ReadStorageObjectsReply(const HttpResponse& reply) {
    ServerResult<std::vector<StorageObject>> out;
    std::optional<json> j = Body(reply, out.error);
    if (!j) return out;
    // Set before looking for the list, so a success without "objects" gives an empty list and not
    // a result with neither value nor error.
    out.value.emplace();
    if (const json* objects = Array(*j, "objects")) {
        for (const json& o : *objects) {
            if (!o.is_object()) throw ServerProtocolError("storage object is not an object");
            out.value->push_back({Text(o, "collection"), Text(o, "key"), Text(o, "user_id"), Text(o, "value"),
                                  Text(o, "version")});
        }
    }
    return out;
}

ServerResult<std::vector<StorageAck>> ReadStorageAcksReply(const HttpResponse& reply) {
    ServerResult<std::vector<StorageAck>> out;
    std::optional<json> j = Body(reply, out.error);
    if (!j) return out;
    out.value.emplace();
    if (const json* acks = Array(*j, "acks")) {
        for (const json& a : *acks) {
            if (!a.is_object()) throw ServerProtocolError("storage ack is not an object");
            // Positional again, and here the version comes before the user id, unlike in
            // ReadStorageObjectsReply.
            out.value->push_back({Text(a, "collection"), Text(a, "key"), Text(a, "version"), Text(a, "user_id")});
        }
    }
    return out;
}

ServerResult<std::vector<LeaderboardRecord>> ReadRecordsReply(const HttpResponse& reply) {
    ServerResult<std::vector<LeaderboardRecord>> out;
    std::optional<json> j = Body(reply, out.error);
    if (!j) return out;
    out.value.emplace();
    // One bad record throws out of RecordFrom and loses the whole list; no partial result is
    // returned.
    if (const json* records = Array(*j, "records"))
        for (const json& r : *records) out.value->push_back(RecordFrom(r));
    return out;
}

ServerResult<std::optional<LeaderboardRecord>> ReadRecordReply(const HttpResponse& reply) {
    ServerResult<std::optional<LeaderboardRecord>> out;
    std::optional<json> j = Body(reply, out.error);
    if (!j) return out;
    // Two optionals are nested: the outer one says the call succeeded, the inner one whether a
    // record came back. A reply of {} leaves the outer set and the inner empty.
    out.value.emplace();
    if (!j->empty()) *out.value = RecordFrom(*j);
    return out;
}

const char* Describe(ServerFailure failure) {
    switch (failure) {
        case ServerFailure::NoAnswer: return "no answer";
        case ServerFailure::Timeout: return "timed out";
        case ServerFailure::Tls: return "no secure connection";
        case ServerFailure::ServerFault: return "server error";
        case ServerFailure::Refused: return "refused";
    }
    return "failed";
}

// Only Refused is final. A new failure kind counts as transient unless it is excluded here.
bool IsTransient(ServerFailure failure) { return failure != ServerFailure::Refused; }

// Meant for replies that already failed: 503 gives ServerFault, 404 gives Refused, and so does
// anything else below 500.
ServerFailure Classify(const ServerError& error) {
    return error.httpStatus >= 500 ? ServerFailure::ServerFault : ServerFailure::Refused;
}

// Pass the caught exception by reference: the casts look at its dynamic type, which a sliced copy
// has lost. A malformed reply counts as NoAnswer and is therefore transient; nullopt means the
// error did not come from these two types.
std::optional<ServerFailure> Classify(const std::exception& error) {
    if (auto* unreachable = dynamic_cast<const ServerUnreachable*>(&error)) return unreachable->kind;
    if (dynamic_cast<const ServerProtocolError*>(&error)) return ServerFailure::NoAnswer;
    return std::nullopt;
}

std::string ServerConfig::BaseUrl() const {
    // A colon in the host marks an IPv6 literal, which needs brackets to keep its colons apart
    // from the port: ::1 with port 80 ends in "[::1]:80".
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    return host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Reads the session's fields from the middle one of the token's dot-separated parts; the last part
// is not looked at. An integer "exp" and a non-empty "uid" are required, while the user name may
// be empty. The refresh token and the created flag are left for ReadSessionReply to fill.
std::optional<ServerSession> ServerSession::FromToken(std::string_view token) {
    const size_t a = token.find('.');
    // Ends up npos when either dot is missing, so the one test below covers both.
    const size_t b = a == std::string_view::npos ? a : token.find('.', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    // For "h.pp.s" a is 1 and b is 4, so this takes 2 characters from index 2: "pp".
    const auto payload = Base64UrlDecode(token.substr(a + 1, b - a - 1));
    if (!payload) return std::nullopt;
    const json j = json::parse(*payload, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto exp = j.find("exp");
    if (exp == j.end() || !exp->is_number_integer()) return std::nullopt;
    ServerSession s;
    s.token = std::string(token);
    s.userId = Text(j, "uid");
    s.userName = Text(j, "usn");
    s.expireTime = exp->get<std::int64_t>();
    if (s.userId.empty()) return std::nullopt;
    return s;
}

// A null http picks the current client once, here; a later change of the current one does not
// reach this object.
GameServerClient::GameServerClient(ServerConfig config, HttpClient* http)
    : config_(std::move(config)), http_(http ? http : &HttpClient::Current()) {}

// Assigns into the shared function instead of replacing the pointer, so calls already under way,
// which hold the same pointer, use the new listener too. An empty function turns the notice off.
void GameServerClient::SetAnswerListener(std::function<void()> listener) { *answered_ = std::move(listener); }

namespace {

// What each call keeps of its client: the HTTP client, and whom to tell that the server answered.
struct Link {
    // Not owned: the HTTP client must outlive the calls made through it.
    HttpClient* client;
    // Shared, so a call may finish after its GameServerClient is gone.
    std::shared_ptr<std::function<void()>> answered;

    // A member coroutine reads this Link again after the wait, so the Link must live until the
    // fetch ends. The callers below hold it as a by-value parameter in their own coroutine frame.
    Task<HttpResponse> Fetch(HttpRequest request) const {
        HttpResponse reply = co_await client->Fetch(std::move(request));
        // Any reply below 500 proves the server is answering, a 401 or 404 included; a 5xx or no
        // reply stays silent.
        if (reply.Replied() && reply.status < 500 && answered && *answered) {
            // Setting a listener from inside the listener would otherwise overwrite the function
            // while it runs. An exception thrown by it fails the call in place of the reply.
            const std::function<void()> tell = *answered;  // it may set another
            tell();
        }
        co_return reply;
    }
};

// The path is appended as it stands: it must begin with a slash and have its variable parts
// already encoded.
HttpRequest Make(const ServerConfig& c, std::string method, std::string path, std::string body = {}) {
    HttpRequest r;
    r.method = std::move(method);
    r.url = c.BaseUrl() + path;
    r.body = std::move(body);
    r.timeoutSeconds = c.timeoutSeconds;
    r.headers.emplace_back("Content-Type", "application/json");
    r.headers.emplace_back("Accept", "application/json");
    return r;
}

HttpRequest Bearer(const ServerConfig& c, std::string method, std::string path, const std::string& token,
                   std::string body = {}) {
    HttpRequest r = Make(c, std::move(method), std::move(path), std::move(body));
    r.headers.emplace_back("Authorization", "Bearer " + token);
    return r;
}

// Parameters are taken by value because they move into the coroutine frame, which lives on after
// the caller has returned; references could dangle across the wait. The same holds for the Now
// functions further down.
Task<ServerResult<ServerSession>> Authenticate(Link http, ServerConfig config, std::string kind, json body,
                                               std::string username, bool create) {
    std::string path = "/v2/account/authenticate/" + kind + "?create=" + (create ? "true" : "false");
    if (!username.empty()) path += "&username=" + UrlEncode(username);
    // dump throws on text that is not valid UTF-8. As this runs inside the coroutine, the error is
    // kept in the Task and comes out when it is awaited.
    HttpRequest r = Make(config, "POST", std::move(path), body.dump());
    // User and password form, with the server key as the user and nothing after the colon.
    r.basicAuth = config.serverKey + ":";
    co_return ReadSessionReply(co_await http.Fetch(std::move(r)));
}

}  // namespace

// Not a coroutine itself, like the other client methods: it copies what the call needs and returns
// the coroutine's Task, so the client is not touched after the return.
Task<ServerResult<ServerSession>> GameServerClient::AuthenticateDevice(std::string id, std::string username, bool create) {
    return Authenticate(Link{http_, answered_}, config_, "device", json{{"id", id}}, std::move(username), create);
}

Task<ServerResult<ServerSession>> GameServerClient::AuthenticateEmail(std::string email, std::string password,
                                                                      std::string username, bool create) {
    json body = json::object();
    // Without an email the body carries the password alone, and the username in the query is what
    // names the account.
    if (!email.empty()) body["email"] = email;
    body["password"] = password;
    return Authenticate(Link{http_, answered_}, config_, "email", std::move(body), std::move(username), create);
}

Task<ServerResult<ServerSession>> GameServerClient::AuthenticateCustom(std::string id, std::string username, bool create) {
    return Authenticate(Link{http_, answered_}, config_, "custom", json{{"id", id}}, std::move(username), create);
}

namespace {

Task<ServerResult<ServerAccount>> GetAccountNow(Link http, ServerConfig config, std::string token) {
    // The fetch's Task and its reply are temporaries that last to the end of this statement, long
    // enough for the reader to work on them.
    co_return ReadAccountReply(co_await http.Fetch(Bearer(config, "GET", "/v2/account", token)));
}

Task<ServerResult<Empty>> UpdateAccountNow(Link http, ServerConfig config, std::string token, json body) {
    co_return ReadEmptyReply(co_await http.Fetch(Bearer(config, "PUT", "/v2/account", token, body.dump())));
}

Task<ServerResult<std::vector<StorageObject>>> ReadStorageNow(Link http, ServerConfig config, std::string token,
                                                              json body) {
    // Reading is a POST because the ids travel in the body; a PUT to the same path writes.
    co_return ReadStorageObjectsReply(co_await http.Fetch(Bearer(config, "POST", "/v2/storage", token, body.dump())));
}

Task<ServerResult<std::vector<StorageAck>>> WriteStorageNow(Link http, ServerConfig config, std::string token,
                                                            json body) {
    co_return ReadStorageAcksReply(co_await http.Fetch(Bearer(config, "PUT", "/v2/storage", token, body.dump())));
}

Task<ServerResult<std::vector<LeaderboardRecord>>> ListNow(Link http, ServerConfig config, std::string token,
                                                           std::string path) {
    co_return ReadRecordsReply(co_await http.Fetch(Bearer(config, "GET", std::move(path), token)));
}

Task<ServerResult<std::optional<LeaderboardRecord>>> WriteRecordNow(Link http, ServerConfig config,
                                                                    std::string token, std::string path, json body) {
    co_return ReadRecordReply(co_await http.Fetch(Bearer(config, "POST", std::move(path), token, body.dump())));
}

}  // namespace

// The token is sent as given; its expiry is not checked here.
Task<ServerResult<ServerAccount>> GameServerClient::GetAccount(std::string token) {
    return GetAccountNow(Link{http_, answered_}, config_, std::move(token));
}

Task<ServerResult<Empty>> GameServerClient::UpdateAccount(std::string token, std::optional<std::string> username,
                                                          std::optional<std::string> displayName) {
    json body = json::object();
    // An unset option leaves its key out, while an empty string is sent as one. With neither set
    // the body is {}.
    if (username) body["username"] = *username;
    if (displayName) body["display_name"] = *displayName;
    return UpdateAccountNow(Link{http_, answered_}, config_, std::move(token), std::move(body));
}

Task<ServerResult<std::vector<StorageObject>>> GameServerClient::ReadStorageObjects(std::string token,
                                                                                    std::vector<StorageObjectId> ids) {
    json list = json::array();
    // The braces of pairs become one object per id. With no ids the request still goes out, with
    // an empty list.
    for (const auto& id : ids) list.push_back({{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}});
    return ReadStorageNow(Link{http_, answered_}, config_, std::move(token), json{{"object_ids", std::move(list)}});
}

Task<ServerResult<std::vector<StorageAck>>> GameServerClient::WriteStorageObjects(std::string token,
                                                                                  std::vector<StorageWrite> objects) {
    json list = json::array();
    for (const auto& o : objects) {
        json object{{"collection", o.collection},
                    {"key", o.key},
                    {"value", o.value},
                    {"permission_read", o.permissionRead},
                    {"permission_write", o.permissionWrite}};
        // An empty version is left out entirely, so the server sees no version key and not an
        // empty string.
        if (!o.version.empty()) object["version"] = o.version;
        list.push_back(std::move(object));
    }
    return WriteStorageNow(Link{http_, answered_}, config_, std::move(token), json{{"objects", std::move(list)}});
}

Task<ServerResult<std::vector<LeaderboardRecord>>> GameServerClient::ListLeaderboardRecords(std::string token,
                                                                                            std::string leaderboardId,
                                                                                            int limit) {
    // Encoding keeps the id a single path segment: "week 1/a" with limit 10 gives
    // "week%201%2Fa?limit=10". The limit is passed on without a range check.
    std::string path = "/v2/leaderboard/" + UrlEncode(leaderboardId) + "?limit=" + std::to_string(limit);
    return ListNow(Link{http_, answered_}, config_, std::move(token), std::move(path));
}

Task<ServerResult<std::optional<LeaderboardRecord>>> GameServerClient::WriteLeaderboardRecord(std::string token,
                                                                                              std::string leaderboardId,
                                                                                              std::int64_t score,
                                                                                              std::int64_t subscore) {
    // Scores go as strings (int64), the operator is left to the board.
    json body{{"score", std::to_string(score)}, {"subscore", std::to_string(subscore)}};
    // A score of 1200 and a subscore of 5 travel as "1200" and "5". The record in the reply, if
    // there is one, holds them as text again.
    return WriteRecordNow(Link{http_, answered_}, config_, std::move(token), "/v2/leaderboard/" + UrlEncode(leaderboardId),
                          std::move(body));
}

}  // namespace engine::net
