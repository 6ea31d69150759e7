/*
 * Gives each object an identity that outlives its memory, so a weak handle can tell a live target
 * from a deleted one. Constructors take a slot and record its generation, the destructor moves
 * that generation on, and SlotAlive compares the two. While a CloneContext is current, copied and
 * moved handles also register in its fixups, and Remap then redirects those whose address is in
 * its map.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

#include "engine/core/CloneContext.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
};

SlotTable& Slots() {
    static SlotTable table;
    return table;
}

uint32_t TakeSlot() {
    SlotTable& t = Slots();
    if (!t.freeSlots.empty()) {
        // The slot keeps its raised generation. If slot 0 was first used at generation 1, its next
        // object gets 2, so an old handle holding 0 and 1 stays dead.
        uint32_t s = t.freeSlots.back();
        t.freeSlots.pop_back();
        return s;
    }
    t.generations.push_back(1);
    return static_cast<uint32_t>(t.generations.size() - 1);
}

}  // namespace

Object::Object() : slot_(TakeSlot()), generation_(Slots().generations[slot_]) {}
Object::Object(const Object&) : Object() {}

Object::~Object() {
    SlotTable& t = Slots();
    // This runs after the derived destructors, so handles still report the object as alive while
    // those run.
    ++t.generations[slot_];
    t.freeSlots.push_back(slot_);
}

namespace detail {

bool SlotAlive(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Slots();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

CloneContext*& CurrentCloneContext() {
    static CloneContext* current = nullptr;
    return current;
}

RefBase::RefBase(const Object* p) { Reset(p); }

RefBase::RefBase(const RefBase& o) : ptr_(o.ptr_), slot_(o.slot_), generation_(o.generation_) { Track(); }

// Fixups hold the addresses of handles, so a moved handle has to register at its new address. The
// source keeps its target.
RefBase::RefBase(RefBase&& o) noexcept : ptr_(o.ptr_), slot_(o.slot_), generation_(o.generation_) { Track(); }

RefBase& RefBase::operator=(const RefBase& o) {
    ptr_ = o.ptr_;
    slot_ = o.slot_;
    generation_ = o.generation_;
    Track();
    return *this;
}

RefBase& RefBase::operator=(RefBase&& o) noexcept { return *this = static_cast<const RefBase&>(o); }

RefBase::~RefBase() { Untrack(); }

void RefBase::Reset(const Object* p) {
    ptr_ = const_cast<Object*>(p);
    slot_ = p ? p->InstanceSlot() : 0;
    generation_ = p ? p->InstanceGeneration() : 0;
}

void RefBase::Track() {
    if (CloneContext* c = CurrentCloneContext(); c && ptr_) c->fixups.push_back(this);
}

void RefBase::Untrack() {
    if (CloneContext* c = CurrentCloneContext()) {
        auto it = std::find(c->fixups.rbegin(), c->fixups.rend(), this);
        if (it != c->fixups.rend()) *it = nullptr;
    }
}

void CloneContext::Remap() {
    for (RefBase* r : fixups) {
        if (!r) continue;
        auto it = map.find(r->RawAddress());
        // A handle whose target is not in the map keeps pointing at the original.
        if (it != map.end()) r->Reset(it->second);
    }
}

}  // namespace detail
}  // namespace engine
