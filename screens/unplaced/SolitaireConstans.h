#pragma once
// Text constants of the card sprite resources and the day selection.
// Nothing in the game uses it yet.

struct SolitaireConstans {
    // Card sprite resources are this prefix and a number.
    static constexpr const char* PathCard = "Card/Cards ";
    static constexpr const char* SELECTDAY = "selectday";
};
