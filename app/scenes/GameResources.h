#pragma once
// What the app hands the lower layers at start: the model's log lines go to the engine's log; the
// synthesised clips and the generated art are registered by resource name ("Audio/Sound/...",
// "Audio/Piano/...", "Background/Solitaire Background N/...", "Card/Cards N/...") and the stored
// deals ("Stage Level/Draw1"); the particles get their pictures.
// Nothing is drawn or synthesised until first asked for. Safe to call more than once; the scene
// builders that need it call it too.
void RegisterGameResources();
