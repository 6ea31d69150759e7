/*
 * Gives tests a component whose lifecycle hooks leave a trace that can be compared as a list of
 * strings.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// Writes each lifecycle call as "name.Hook" into a shared journal.
class Recorder : public engine::Cloneable<Recorder> {
public:
    // Not owned: it must outlive this component, whose teardown hooks still write. Null drops the
    // entries.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { if (logUpdates) Note("Update"); }
    void LateUpdate() override { if (logUpdates) Note("LateUpdate"); }
    void FixedUpdate() override { ++fixedCount; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // While false, stepping frames adds no Update or LateUpdate entries.
    bool logUpdates = false;
    int fixedCount = 0;

private:
    void Note(const char* hook) {
        // With label "A", OnEnable adds "A.OnEnable"; an empty label falls back to name().
        if (journal) journal->push_back((label.empty() ? name() : label) + "." + hook);
    }
};
