#pragma once

#include "app/Options.h"
#include "engine/render/Image.h"

namespace engine {
class Settings;
}

// Runs the game as the options say: in its window, headless, or for one screenshot. Returns the
// process exit code.
int RunGame(const Options& options);

// Screenshot mode without the file: a headless App of `width` x `height` pixels runs the first
// scene with a fixed 1/60 s step for `after` seconds of game time (at least one frame) and
// rasterises its last frame. Call with settings and sorting layers in place (RunGame does it).
bool DrawFirstFrame(float after, engine::Image& frame, int width = 540, int height = 960);

// Data folder, settings and sorting layers: what every mode needs before its App starts.
void PrepareGame(const Options& options, engine::Settings& settings);
