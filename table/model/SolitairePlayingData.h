#pragma once
// One game of Klondike: the play time, the score with its combo streak and the five letters
// C, O, M, B, O, the draw count, the deal, the twelve piles and the move history. It answers
// the questions the board, touch, the deal check and the saved game ask of a game, and it
// holds the deal generators and the conversions to and from the saved-game record.
//
// The game owns its 52 cards; piles, moves and both card lists point at them, so a game is
// neither copied nor moved (hold it in a std::unique_ptr).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "table/model/SolitaireAttachScore.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/model/SolitaireHolderData.h"
#include "table/model/SolitaireMoveInfo.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "toolkit/MonoHelper.h"

class SolitaireRandom;

class SolitairePlayingData {
public:
    using MoveInfo = SolitaireMoveInfo;
    using AttachScore = SolitaireAttachScore;

    // The objects one move credits to the streak; only their number counts.
    struct MoveBenefit {
        // A card, or the pile when a never-moved Ace or 2 leaves an otherwise empty pile.
        std::vector<std::variant<SolitaireCardInfo*, SolitaireHolderInfo*>> ComboCards;
    };

    // The resolved target of one reshuffle pair.
    struct ShuffleData {
        SolitaireCardInfo* Card = nullptr;
        int32_t FromIndex = 0;
        int32_t ToIndex = 0;
        SolitaireHolderInfo* ToHolder = nullptr;
        int ToHolderIndex = 0;
    };

    // Deals the list (only value and type of each card are read; 52 cards expected): the
    // tableau from the end of the list, row by row, the rest to the stock in list order.
    // A draw count below 2 becomes 1.
    SolitairePlayingData(std::span<const SolitaireCardInfo> cards, int difficulity);
    SolitairePlayingData(const SolitairePlayingData&) = delete;
    SolitairePlayingData& operator=(const SolitairePlayingData&) = delete;

    float Time = 0.0f;
    int32_t Score = 0;
    int32_t ComboValue = 0; // cards credited by the last combo move (1 or 2)
    int32_t ComboIndex = 0; // streak length, 0 when broken
    int32_t Difficulity = 1; // cards per draw
    int32_t Combo_C = 0, Combo_O1 = 0, Combo_M = 0, Combo_B = 0, Combo_O2 = 0;
    // Suit icon of the card that last lit each letter: Heart 4, Clover 2, Tile 3, Pike 1.
    int32_t Combo_Icon_C = 0, Combo_Icon_O1 = 0, Combo_Icon_M = 0, Combo_Icon_B = 0, Combo_Icon_O2 = 0;
    std::vector<SolitaireCardInfo*> InitCardList; // the deal in the order given; never changed
    std::vector<SolitaireCardInfo*> CardList;     // slots: entry i is the card whose Index is i
    SolitaireHolderData Holder;
    std::vector<MoveInfo> Moves; // oldest first
    std::vector<std::unique_ptr<AttachScore>> AttachGolds;

    // Advances the clock and ages the gold marks.
    void Update(float deltaTime);

    // The streak credit of a move not yet applied.
    MoveBenefit GetBenefit(const MoveInfo& move) const;
    // Legal moves of a card (and those above it): foundations 0..3, then tableau 0..6.
    std::vector<MoveInfo> GetAllCorrectMove(const SolitaireCardInfo& card) const;
    // The next single move of a greedy play-out, or none. A stock move with a FromOffset
    // other than 0 names a face-down card: callers turn it into a draw.
    std::optional<MoveInfo> GetHintInfo() const;
    bool isAutocompleable() const;
    bool isCompleted() const;

    // Puts each pair's card into the place of its partner; the stock's RHolderIndex is left
    // alone. The exchanged pairs take it back. Pairs naming a slot outside the deal make it
    // do nothing.
    void ApplyShuffle(const SolitaireHolderData::ShuffleInfo& info);
    // Whether `info` is a reshuffle this game can apply now: every slot in range, the From
    // and To slots the same set without repeats, each a stock or face-down tableau card.
    bool isShuffleApplicable(const SolitaireHolderData::ShuffleInfo& info) const;

    void AddGold(SolitaireCardInfo& card);
    void RemoveGold(SolitaireCardInfo& card);
    // The first index whose bound exceeds the value, else -1.
    static int GetIndex(float value, std::span<const float> bounds);

    // --- Deals (52 new cards; callers read only value and type) ---
    // Entry value * 4 + suit: the four Aces first (Heart, Clover, Tile, Pike), the Kings last.
    static std::vector<SolitaireCardInfo> NewCardList();
    // The ordered deck shuffled with the cryptographic shuffle (or the byte source given).
    static std::vector<SolitaireCardInfo> NewCardListRandomShuffle();
    static std::vector<SolitaireCardInfo> NewCardListRandomShuffle(const MonoHelper::ByteSource& nextByte);
    // A weighted easy deal: cards placed lowest first, each into a tableau pile or the stock
    // with a chance by the pile's size, so each tableau pile holds its low cards near its top;
    // its highest card is then lifted into the upper half (onto the top in piles of 2 and 3).
    static std::vector<SolitaireCardInfo> NewRandomCardList(float ignored);
    static std::vector<SolitaireCardInfo> NewRandomCardList(float ignored, SolitaireRandom& random);

    using SolvableCheck = std::function<bool(std::span<const SolitaireCardInfo>, int)>;
    // An easy deal that the check (the greedy play-out) passes, trying at most 100 checks;
    // after the 100th failure the next deal (the 101st made) is answered unchecked.
    static std::vector<SolitaireCardInfo> NewRandomCardListAccurated(int difficulity, float ignored);
    static std::vector<SolitaireCardInfo> NewRandomCardListAccurated(int difficulity, float ignored,
                                                                     SolitaireRandom& random,
                                                                     const SolvableCheck& check = isSolveable);
    // Whether a greedy play-out of the list fills all four foundations: it plays the next
    // hint move, turning a face-down stock card into a draw, until there is none.
    static bool isSolveable(std::span<const SolitaireCardInfo> cards, int difficulity);
    struct PlayOutResult {
        int moves = 0; // every move played, stock draws included
        bool solved = false;
    };
    // The same play-out, answering how many moves it played as well.
    static PlayOutResult PlayOut(std::span<const SolitaireCardInfo> cards, int difficulity);

    // --- Saved game ---
    // The record of this game: its numbers, the initial deal and every move.
    SolitairePlayingSaveData CloneSaveData() const;
    // The game of a record, its moves replayed under the rules; none when the record is not
    // a playable game (a deal that is not 52 distinct cards, a move the board could not have
    // made, a reshuffle that is not a permutation of stock and face-down places or does not
    // name the waste top it started from).
    static std::unique_ptr<SolitairePlayingData> FromSaveData(const SolitairePlayingSaveData& record);
    // The move of a saved move on `game`'s piles; none when a pile does not exist or a
    // reshuffle lists an odd number of slots.
    static std::optional<MoveInfo> SaveMoveToMoveInfo(SolitairePlayingData& game,
                                                      const SolitairePlayingSaveData::MoveInfo& saved);

private:
    std::vector<SolitaireCardInfo> cardStorage_; // never resized after the deal
};
