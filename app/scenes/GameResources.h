#pragma once
// What the app hands the lower layers at start: the model's log lines go to the engine's log.
// Safe to call more than once; the scene builders that need it call it too.
void RegisterGameResources();
