#pragma once
// Resources loaded by name ("Audio/Sound/btn clicked", "Card/Cards 3/12"), one table per kind
// (Resources<AudioClip>, Resources<Sprite>). The app registers at start what it can make under
// each name; a resource is made on its first load and kept. A folder is every name that starts
// with the folder's name and a '/'. Frame-loop thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class Resources {
public:
    using Ptr = std::shared_ptr<const T>;
    using Factory = std::function<Ptr()>;

    // Registers (or replaces) what `name` loads; nothing is made yet.
    static void Register(std::string name, Factory make) {
        if (Entry* e = Find(name)) {
            *e = {std::move(name), std::move(make), nullptr};
            return;
        }
        Table().push_back({std::move(name), std::move(make), nullptr});
    }
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    // The resource, made now if it was not yet; none for a name nobody registered.
    static Ptr Load(std::string_view name) {
        Entry* e = Find(name);
        if (!e) return nullptr;
        if (!e->loaded && e->make) e->loaded = e->make();
        return e->loaded;
    }
    // Whether `name` has been made.
    static bool IsLoaded(std::string_view name) {
        const Entry* e = Find(name);
        return e && e->loaded;
    }
    // The names in `folder` (and its subfolders), in the order they were registered.
    static std::vector<std::string> NamesIn(std::string_view folder) {
        std::vector<std::string> names;
        for (const Entry& e : Table())
            if (e.name.size() > folder.size() && e.name.compare(0, folder.size(), folder) == 0 &&
                e.name[folder.size()] == '/')
                names.push_back(e.name);
        return names;
    }
    // Every resource in `folder`, loaded, in the order of NamesIn.
    static std::vector<Ptr> LoadAll(std::string_view folder) {
        std::vector<Ptr> all;
        for (const std::string& name : NamesIn(folder))
            if (Ptr p = Load(name)) all.push_back(std::move(p));
        return all;
    }
    // Forgets every name (tests).
    static void Clear() { Table().clear(); }

private:
    struct Entry {
        std::string name;
        Factory make;
        Ptr loaded;
    };
    static std::vector<Entry>& Table() {
        static std::vector<Entry> table;
        return table;
    }
    static Entry* Find(std::string_view name) {
        for (Entry& e : Table())
            if (e.name == name) return &e;
        return nullptr;
    }
};

}  // namespace engine
