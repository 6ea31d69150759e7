#pragma once

#include <cstdint>

namespace engine {

// Base of everything a Ref can point at (game objects and components). Each object takes a slot in
// a table of generations; the slot's generation moves on when the object is deleted, which is how a
// Ref learns that its object is gone without ever touching freed memory.
class Object {
public:
    Object();
    // A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t InstanceSlot() const { return slot_; }
    uint32_t InstanceGeneration() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
bool SlotAlive(uint32_t slot, uint32_t generation);
}

}  // namespace engine
