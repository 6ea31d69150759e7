/*
 * Keeps one table of type descriptions for the whole program and answers queries by walking the
 * links between them: `base` from type to type, `overrides` from method to method.
 */
#include "toolkit/unplaced/Reflection.h"

#include <map>

namespace Reflection {

namespace {
std::map<std::type_index, std::unique_ptr<TypeInfo>>& Table() {
    static std::map<std::type_index, std::unique_ptr<TypeInfo>> table;
    return table;
}
}  // namespace

const TypeInfo& Register(std::type_index type, TypeInfo info) {
    // A new type gets an empty slot here, which the null check below tells apart from a registered
    // one.
    auto& slot = Table()[type];
    // Replace in place, so pointers handed out earlier (a derived type's `base`) stay valid.
    if (slot) *slot = std::move(info);
    else slot = std::make_unique<TypeInfo>(std::move(info));
    return *slot;
}

const TypeInfo* Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : it->second.get();
}

std::vector<const MethodInfo*> AllMethods(const TypeInfo& type) {
    std::vector<const MethodInfo*> all;
    // Follows the whole chain of each collected method: if C overrides B and B overrides A,
    // collecting C rules out both. Methods match by address, not name.
    const auto overridden = [&all](const MethodInfo* m) {
        for (const MethodInfo* seen : all)
            for (const MethodInfo* o = seen->overrides; o; o = o->overrides)
                if (o == m) return true;
        return false;
    };
    // Derived types must come first, because a base method is dropped only if its override is
    // already in the list.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (!overridden(&m)) all.push_back(&m);
    return all;
}

AttributeList AllAttributes(const MethodInfo& method) {
    AttributeList all;
    for (const MethodInfo* m = &method; m; m = m->overrides)
        all.insert(all.end(), m->attributes.begin(), m->attributes.end());
    return all;
}

}  // namespace Reflection
