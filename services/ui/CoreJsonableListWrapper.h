#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace CoreGame {

// A list of records as a JSON object with the list under "data": {"data": [{...}, ...]}. T gives
// `static std::optional<T> FromJson(const nlohmann::json&)` and `nlohmann::ordered_json ToJson() const`.
template <class T>
struct CoreJsonableListWrapper {
    std::vector<T> data;

    // The list under "data" (empty when the object has no "data"); none when the text is not a JSON
    // object, "data" is not an array or one of its records does not read.
    static std::optional<std::vector<T>> StringToList(std::string_view text) {
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) return std::nullopt;
        std::vector<T> list;
        auto it = j.find("data");
        if (it == j.end()) return list;
        if (!it->is_array()) return std::nullopt;
        list.reserve(it->size());
        for (const nlohmann::json& e : *it) {
            std::optional<T> record = T::FromJson(e);
            if (!record) return std::nullopt;
            list.push_back(std::move(*record));
        }
        return list;
    }

    static std::string ListToString(const std::vector<T>& list) {
        nlohmann::ordered_json arr = nlohmann::ordered_json::array();
        for (const T& t : list) arr.push_back(t.ToJson());
        nlohmann::ordered_json j;
        j["data"] = std::move(arr);
        return j.dump();
    }
};

}  // namespace CoreGame
