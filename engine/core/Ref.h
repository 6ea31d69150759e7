#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

// Untyped part of Ref. While a clone is being made, every Ref copied into the clone registers
// itself so that the clone can remap handles that point inside the cloned tree.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* p);
    RefBase(const RefBase& o);
    RefBase(RefBase&& o) noexcept;
    RefBase& operator=(const RefBase& o);
    RefBase& operator=(RefBase&& o) noexcept;
    ~RefBase();

    Object* GetObject() const { return ptr_ && SlotAlive(slot_, generation_) ? ptr_ : nullptr; }
    // The address held, alive or not (for comparisons and remapping only; never dereference).
    const Object* RawAddress() const { return ptr_; }
    void Reset(const Object* p);

private:
    void Track();
    void Untrack();
    Object* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace detail

// Weak handle to a GameObject or Component: false once its object has been destroyed.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : RefBase(Upcast(p)) {}  // NOLINT: handles are made from plain pointers everywhere
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(Upcast(static_cast<T*>(o.Get()))) {}  // NOLINT

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }

    // Two handles are equal when they name the same object (dead or alive).
    friend bool operator==(const Ref& a, const Ref& b) { return a.RawAddress() == b.RawAddress(); }
    friend bool operator==(const Ref& a, const T* p) { return a.Get() == p; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    static const Object* Upcast(const T* p) { return p; }
};

}  // namespace engine
