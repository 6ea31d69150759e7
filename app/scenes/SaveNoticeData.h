#pragma once

// The notice that tells the player when the game is not being saved: made once the first scene
// of the run has loaded, over every screen, and kept across scene loads.
void InstallSaveNotice();
