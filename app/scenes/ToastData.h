#pragma once

// The "Toast" resource: a short message on a dark strip in the lower part of the screen, never
// taking a click from what lies under it.
void RegisterToast();
