#pragma once
// The saved game: the game's numbers, the initial deal and the move history, with its
// one-line string form (stored under "SGP"). Text is UTF-8.
//
// The line is seventeen fields joined by U+00FE: the play time, fourteen integers in
// decimal, the deal as two one-character codes per card, and the moves as 13 codes each,
// a reshuffle followed by its slot codes between two U+00FF.
//
// A number n is the character n + 33. FromOffset alone is signed: n + 250 below 0, and it
// reads back as the character less 250 above U+008D. Numbers whose character would be a
// separator (U+00FE, U+00FF), a UTF-16 surrogate or past U+FFFF are written as the
// supplementary character U+10000 + n instead, which a one-character code never was, so
// every line the old writer made without such a collision reads as before.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SolitairePlayingSaveData {
public:
    struct CardInfo {
        int32_t value = 0; // SolitaireCardInfo::Value
        int32_t type = 0;  // SolitaireCardInfo::Type
        bool operator==(const CardInfo&) const = default;
    };

    struct MoveInfo {
        int32_t FromOffset = 0;
        int32_t FromHolderIndex = 0;
        int32_t FromHolderType = 0;
        int32_t ToHolderIndex = 0;
        int32_t ToHolderType = 0;
        std::vector<int32_t> Shuffle; // a reshuffle's pairs as From, To, From, To...; empty: none
        int32_t comboValue = 0;
        int32_t comboIndex = 0;
        int32_t score = 0;
        int32_t combo_C = 0;
        int32_t combo_O1 = 0;
        int32_t combo_M = 0;
        int32_t combo_B = 0;
        int32_t combo_O2 = 0;
        bool operator==(const MoveInfo&) const = default;
    };

    static constexpr uint8_t CharMin = 33;
    static constexpr uint8_t CharMax = 250;
    static constexpr char32_t Separator = U'\u00FE';
    static constexpr char32_t ShuffleMark = U'\u00FF';

    // The most a game can reach. A card adds to the streak at most twice after its last
    // reshuffle (once onto another tableau pile, once onto a foundation; a second visit to a
    // kind of pile breaks the streak), so a streak is at most 104 long, the score at most
    // 1 + 2 + ... + 104, and each letter is lit at most 104 times. The play clock adds frame
    // steps under a second to a float, which stops growing at 2^24 s (194 days).
    static constexpr int32_t kMaxStreak = 104;
    static constexpr int32_t kMaxScore = kMaxStreak * (kMaxStreak + 1) / 2;
    static constexpr int32_t kMaxComboValue = 2;
    static constexpr int32_t kMaxIcon = 4;
    static constexpr float kMaxTime = 16777216.0f;

    float Time = 0.0f;
    int32_t Score = 0;
    int32_t ComboValue = 0;
    int32_t ComboIndex = 0;
    int32_t Difficulity = 0;
    int32_t Combo_C = 0, Combo_O1 = 0, Combo_M = 0, Combo_B = 0, Combo_O2 = 0;
    int32_t Combo_Icon_C = 0, Combo_Icon_O1 = 0, Combo_Icon_M = 0, Combo_Icon_B = 0, Combo_Icon_O2 = 0;
    std::vector<CardInfo> CardList;             // the initial deal, 52 entries
    std::optional<std::vector<MoveInfo>> Moves; // oldest first; none for a new deal

    bool operator==(const SolitairePlayingSaveData&) const = default;

    // The line. No move list writes an empty moves field.
    static std::string ToString(const SolitairePlayingSaveData& record);
    // The record of a line, or none: unreadable text (invalid UTF-8, fewer than seventeen
    // fields), a deal that is not 52 distinct cards, or a move naming a pile that does not
    // exist. A damaged moves field (cut short, an unclosed or odd reshuffle) gives the
    // record with no moves. Numbers past what a game can reach (above) are brought to the
    // nearest it can, with a log line; a draw count other than 3 reads as 1.
    static std::optional<SolitairePlayingSaveData> FromString(std::string_view line);

    static std::string CardInfosToString(const std::vector<CardInfo>& cards);
    // No cards for a field that is empty, of odd length or with a code outside the cards.
    static std::vector<CardInfo> CardInfosFromString(std::string_view field);
    static std::string MoveInfosToString(const std::vector<MoveInfo>& moves);
    // None for a damaged field.
    static std::optional<std::vector<MoveInfo>> MoveInfosFromString(std::string_view field);

    // Number codes (see the top of this file).
    static char32_t IntToChar(int32_t n);
    static int32_t CharToInt(char32_t c);
    static char32_t IntToChar128(int32_t n); // signed, for FromOffset
    static int32_t CharToInt128(char32_t c);

    // Whether a pile of this kind (0 tableau, 1 foundation, 2 stock) and index exists.
    static bool isPileValid(int32_t type, int32_t index);

    // A new-deal record from a bare card text (at most its first 104 characters), every
    // number 0 and one card per draw; none when that is not 52 cards.
    static std::optional<SolitairePlayingSaveData> SetupForGame(std::string_view cards);
};
