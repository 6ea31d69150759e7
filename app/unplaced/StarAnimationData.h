#pragma once
// The scene data of the flying star (SolitaireCardStarAnimation): the resource "Star Animation",
// the gold accent star over the cards, easing in and out and shrinking into its target.
// Nothing in the game uses it yet.

// Registers the resource; safe to call more than once. Its picture is drawn on the first flight.
void RegisterStarAnimation();
