/*
 * Measures the window's shape and finds or toggles the tall-screen frame for the layout patches.
 */
#include "toolkit/layout/FitReso.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

float FitReso::AspectRatio() {
    // Cast before dividing: as integers 1080 / 1920 would give 0 instead of 0.5625.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

engine::GameObject* FitReso::Frame() {
    engine::GameObject* canvas = engine::GameObject::FindWithTag("Canvas S10");
    if (!canvas || canvas->transform().childCount() == 0) return nullptr;
    return &canvas->transform().GetChild(0)->gameObject();
}

void FitReso::SetFrame(bool on) {
    if (engine::GameObject* frame = Frame()) frame->SetActive(on);
}
