// Any bytes as the game server's reply to every kind of call: the first byte picks the HTTP status
// (none, a success or an error reply), the rest is the body. Reading never crashes and fails only
// as the calls fail (ServerUnreachable, ServerProtocolError); an error reply always carries its
// status and a message; a session read from a reply is one its token reads back to. The whole
// input is also tried as a session token.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/GameServerClient.h"

using namespace engine::net;

namespace {

constexpr long kStatuses[] = {200, 201, 204, 0, 302, 400, 401, 404, 409, 500, 502};

template <class T>
void Check(const HttpResponse& reply, ServerResult<T> (*read)(const HttpResponse&)) {
    try {
        const ServerResult<T> r = read(reply);
        if (!reply.Replied()) std::abort();  // no reply must throw
        if (reply.Ok() != r.Ok()) std::abort();
        if (r.Ok() != r.value.has_value()) std::abort();
        if (r.error && (r.error->httpStatus != reply.status || r.error->message.empty())) std::abort();
    } catch (const ServerUnreachable&) {
        if (reply.Replied()) std::abort();
    } catch (const ServerProtocolError&) {
        if (!reply.Ok()) std::abort();  // only a success reply's body is taken apart
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto s = ServerSession::FromToken(text))
        if (s->token != text || s->userId.empty()) std::abort();
    if (size == 0) return 0;
    HttpResponse reply;
    reply.status = kStatuses[data[0] % (sizeof kStatuses / sizeof kStatuses[0])];
    (reply.status == 0 ? reply.error : reply.body) = std::string(text.substr(1));
    Check(reply, &ReadSessionReply);
    Check(reply, &ReadAccountReply);
    Check(reply, &ReadEmptyReply);
    Check(reply, &ReadStorageObjectsReply);
    Check(reply, &ReadStorageAcksReply);
    Check(reply, &ReadRecordsReply);
    Check(reply, &ReadRecordReply);
    try {
        if (auto session = ReadSessionReply(reply).value) {
            const auto again = ServerSession::FromToken(session->token);
            if (!again || again->userId != session->userId || again->expireTime != session->expireTime) std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
