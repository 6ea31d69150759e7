#pragma once

// Assets by key from the asset catalogue: a JSON file (the setting "asset_catalogue", relative to
// the config folder) mapping keys to files,
//   {"bg1": {"file": "Downloads/Background/bg1.jpg", "remote": "/public/GameData/data/background/bg1.jpg"},
//    "rules": {"file": "rules.txt", "folder": "content"}}
// "file" is a relative path in the data folder, or, with "folder": "content", in the catalogue's own
// folder; "remote" names the file's path on the content server, fetched into the data folder when
// the file is not there yet. A plain text entry is a file in the data folder. Files are read and
// decoded on a worker thread, so a load never holds up a frame; loaded assets stay for the run.
// Asset types: engine::Sprite, engine::Texture and std::string (the file's text).
// Nothing in the game uses it yet.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

class AddressLoader {
  public:
    static constexpr std::string_view kCatalogueSetting = "asset_catalogue";

    enum class Kind { Text, Texture, Sprite };
    template <class T>
    static constexpr Kind KindOf();

    // The asset of `key`; null when the key is not in the catalogue or the file cannot be had.
    template <class T>
    engine::Task<std::shared_ptr<T>> Get(std::string key) {
        std::shared_ptr<void> asset = co_await Load(std::move(key), KindOf<T>());
        co_return std::static_pointer_cast<T>(asset);
    }
    // The assets of `keys`, loaded one after the other, in that order.
    template <class T>
    engine::Task<std::vector<std::shared_ptr<T>>> Get(std::vector<std::string> keys) {
        std::vector<std::shared_ptr<T>> assets;
        for (std::string& key : keys) {
            std::shared_ptr<void> asset = co_await Load(std::move(key), KindOf<T>());
            assets.push_back(std::static_pointer_cast<T>(asset));
        }
        co_return assets;
    }
    // Starts the load and returns at once; `callBack` runs on the frame loop with the asset.
    template <class T>
    void LoadAssetAsync(std::string key, std::function<void(std::shared_ptr<T>)> callBack) {
        LoadThen(std::move(key), KindOf<T>(), [callBack = std::move(callBack)](std::shared_ptr<void> asset) {
            if (callBack) callBack(std::static_pointer_cast<T>(asset));
        });
    }

    // Catalogue queries for the downloads of remote entries.
    // Bytes still to fetch for `key`: the content server's announced size when its file is not
    // here yet, 0 when it is here, unknown or the server does not say.
    static engine::Task<std::int64_t> DownloadSize(std::string key);
    // Fetches the remote file of `key` when it is not here yet, passing the fraction done (0 to 1)
    // to `progress` once a frame meanwhile. True when the file is here afterwards.
    static engine::Task<bool> Download(std::string key, std::function<void(float)> progress);

    // Where the file of `key` is kept; none when the key is not in the catalogue (or its entry is
    // malformed, logged). Reads the catalogue on first use.
    static std::optional<std::filesystem::path> FileOf(const std::string& key);

    struct Entry {
        std::filesystem::path file;  // where the asset is read from
        std::string remote;          // its path on the content server, or empty
    };
    // The entries of a catalogue's text, "content" files under `catalogueFolder` and "data" files
    // under `dataFolder`; none when the text is not a JSON object. A malformed entry (a member of
    // the wrong type, a path that leaves its folder, an unknown folder) is left out and its key
    // added to `malformed`; the others stand.
    static std::optional<std::map<std::string, Entry>> ParseCatalogue(std::string_view text,
                                                                      const std::filesystem::path& catalogueFolder,
                                                                      const std::filesystem::path& dataFolder,
                                                                      std::vector<std::string>* malformed = nullptr);
    // Forgets the catalogue and the loaded assets of the running App (tests, a changed setting).
    static void Reset();

  private:
    static engine::Task<std::shared_ptr<void>> Load(std::string key, Kind kind);
    static void LoadThen(std::string key, Kind kind, std::function<void(std::shared_ptr<void>)> done);
};

template <>
constexpr AddressLoader::Kind AddressLoader::KindOf<std::string>() { return Kind::Text; }
template <>
constexpr AddressLoader::Kind AddressLoader::KindOf<engine::Texture>() { return Kind::Texture; }
template <>
constexpr AddressLoader::Kind AddressLoader::KindOf<engine::Sprite>() { return Kind::Sprite; }

// The catalogue's start step: nothing to prepare.
class CoreAddressables {
  public:
    static engine::Task<void> Exucte();
};
