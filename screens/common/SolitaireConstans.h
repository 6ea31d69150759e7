#pragma once

struct SolitaireConstans {
    // Card sprite resources are this prefix and a number.
    static constexpr const char* PathCard = "Card/Cards ";
    static constexpr const char* SELECTDAY = "selectday";
};
