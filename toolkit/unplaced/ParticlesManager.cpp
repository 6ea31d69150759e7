/*
 * Switches the object of one listed particle system, testing for a negative index before the cast
 * would turn it huge.
 */
#include "toolkit/unplaced/ParticlesManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

void ParticlesManager::SetActive(int index, bool on) {
    if (index < 0 || static_cast<std::size_t>(index) >= particles.size())
        throw std::out_of_range("ParticlesManager::SetActive: index " + std::to_string(index));
    if (engine::Component* p = particles[static_cast<std::size_t>(index)].Get()) p->gameObject().SetActive(on);
}
