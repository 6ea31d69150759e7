#pragma once

// Finds a type's methods by the kind of attribute they carry, from the reflection tables.
// Nothing in the game uses it yet.

#include <typeinfo>
#include <vector>

#include "toolkit/unplaced/Reflection.h"

namespace AttributeReader {

// The type's public methods carrying at least one attribute of kind A or of a kind derived from A
// (inherited attributes included).
template <class A>
std::vector<const Reflection::MethodInfo*> ReadMethods(const Reflection::TypeInfo& type) {
    std::vector<const Reflection::MethodInfo*> found;
    for (const Reflection::MethodInfo* m : Reflection::AllMethods(type))
        for (const auto& a : Reflection::AllAttributes(*m))
            if (dynamic_cast<const A*>(a.get())) {
                found.push_back(m);
                break;
            }
    return found;
}

// The first of the method's attributes (inherited included) whose kind is exactly A; null when none.
template <class A>
const A* GetMethodAttribute(const Reflection::MethodInfo& method) {
    for (const auto& a : Reflection::AllAttributes(method))
        if (a && typeid(*a) == typeid(A)) return static_cast<const A*>(a.get());
    return nullptr;
}

}  // namespace AttributeReader
