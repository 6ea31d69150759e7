#include "services/server/UserInfo.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Solitaire::Scripts::User_Profile {

namespace {

// Member names and fields in their stored order.
struct Member {
    const char* name;
    std::int32_t UserInfo::*field;
};
constexpr Member kMembers[] = {
    {"played", &UserInfo::played}, {"day_play", &UserInfo::day_play}, {"win_classic", &UserInfo::win_classic},
    {"win_stage", &UserInfo::win_stage}, {"lose", &UserInfo::lose}, {"win", &UserInfo::win},
    {"shuffle", &UserInfo::shuffle}, {"undo", &UserInfo::undo}, {"hint", &UserInfo::hint},
    {"score", &UserInfo::score},
};

}  // namespace

std::string UserInfo::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const Member& m : kMembers) j[m.name] = this->*m.field;
    return j.dump();
}

std::optional<UserInfo> UserInfo::FromJson(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    UserInfo info;
    for (const Member& m : kMembers) {
        auto it = j.find(m.name);
        if (it == j.end()) continue;
        // A counter that is not a 32-bit whole number means the record is not ours to read: taking it
        // as 0 would wipe it at the next write.
        if (it->is_number_unsigned()) {
            const auto v = it->get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            info.*m.field = static_cast<std::int32_t>(v);
            continue;
        }
        if (!it->is_number_integer()) return std::nullopt;
        const auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        info.*m.field = static_cast<std::int32_t>(v);
    }
    return info;
}

}  // namespace Solitaire::Scripts::User_Profile
