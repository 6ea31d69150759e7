#pragma once

// Run-time descriptions of the game's own types, which C++ does not provide: a type registers its
// public methods (with their attributes), fields and properties once, and readers such as
// AttributeReader and FuncGO::CopyComponent work from these tables.
// Nothing in the game uses it yet.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "toolkit/unplaced/Attributes.h"

namespace Reflection {

using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

struct MethodInfo {
    std::string name;
    AttributeList attributes;
    // The base-class method this one overrides; its attributes are inherited.
    const MethodInfo* overrides = nullptr;
    std::function<void(void*)> invoke;  // optional
};

// Copies one member from the first object to the second (both of the described type).
using MemberCopy = std::function<void(const void* from, void* to)>;

struct FieldInfo {
    std::string name;
    AttributeList attributes;
    MemberCopy copy;
};

struct PropertyInfo {
    std::string name;
    bool canRead = true;
    bool canWrite = true;
    MemberCopy copy;  // needs both a getter and a setter; empty otherwise
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    // Declared by this type; the inherited ones are read through `base`.
    std::vector<MethodInfo> methods;
    std::vector<FieldInfo> fields;
    std::vector<PropertyInfo> properties;
};

// Registers (or replaces) the description of a type; it lives for the rest of the run.
const TypeInfo& Register(std::type_index type, TypeInfo info);
// None for a type nobody registered.
const TypeInfo* Find(std::type_index type);

template <class T>
const TypeInfo* Of() {
    return Find(std::type_index(typeid(T)));
}

// Builders for the common cases.
template <class T, class M>
FieldInfo Field(std::string name, M T::*member, AttributeList attributes = {}) {
    return {std::move(name), std::move(attributes),
            [member](const void* from, void* to) {
                static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
            }};
}

template <class T, class V>
PropertyInfo Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
    PropertyInfo p{std::move(name), get != nullptr, set != nullptr, {}};
    if (get && set)
        p.copy = [get, set](const void* from, void* to) {
            (static_cast<T*>(to)->*set)((static_cast<const T*>(from)->*get)());
        };
    return p;
}

// Every public method of the type, its own first, then those of its bases that it does not override.
std::vector<const MethodInfo*> AllMethods(const TypeInfo& type);
// The method's attributes, then those of the methods it overrides.
AttributeList AllAttributes(const MethodInfo& method);

}  // namespace Reflection
