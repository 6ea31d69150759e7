#pragma once

// Editor attributes, attached to methods and fields through the reflection tables (Reflection.h).
// Nothing in the game uses it yet.

#include <string>

// Base of every attribute; the reader matches kinds with dynamic_cast and typeid.
struct Attribute {
    virtual ~Attribute() = default;
};

// Marks a method as an editor button.
struct ButtonAttribute : Attribute {
    std::string label;
    int order = 100;

    ButtonAttribute() = default;
    explicit ButtonAttribute(std::string label) : label(std::move(label)) {}
    explicit ButtonAttribute(int order) : order(order) {}
    ButtonAttribute(std::string label, int order) : label(std::move(label)), order(order) {}
};

// Marks a field as a range slider; the integer form makes it step in whole numbers.
struct MinMaxSliderAttribute : Attribute {
    float min = 0.0f;
    float max = 0.0f;
    bool isInt = false;

    MinMaxSliderAttribute(int min, int max)
        : min(static_cast<float>(min)), max(static_cast<float>(max)), isInt(true) {}
    MinMaxSliderAttribute(float min, float max) : min(min), max(max), isInt(false) {}
};
