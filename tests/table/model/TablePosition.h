#pragma once
// Builds and prints game positions in a compact text, one pile a line:
//   t0: #KS #QH JC     tableau pile 0, bottom first; '#' marks a face-down card
//   f1: AH 2H          foundation 1
//   s: AC 2C | 3C      the stock; cards before '|' are turned (the waste top is the last)
// Cards are value (A 2..9 T J Q K) then suit (H Heart, C Clover, D Tile, S Pike).
// Cards the text does not name are taken out of play: face up, on no pile.

#include <string>
#include <string_view>

#include "table/model/SolitairePlayingData.h"

namespace table_test {

// A game dealt from the ordered deck, then laid out by `text`.
std::unique_ptr<SolitairePlayingData> MakeGame(std::string_view text, int draw = 1);
void Arrange(SolitairePlayingData& game, std::string_view text);

// The layout in the same notation (empty piles left out), lines sorted t, f, s.
std::string Describe(const SolitairePlayingData& game);

SolitaireCardInfo* FindCard(SolitairePlayingData& game, std::string_view code);
SolitaireHolderInfo* Pile(SolitairePlayingData& game, std::string_view name); // "t3", "f0", "s"

// A move from pile `from` at `offset` to pile `to`.
SolitaireMoveInfo Move(SolitairePlayingData& game, std::string_view from, int offset, std::string_view to);
// "t0-1>f2" style text of a move (offset written when not 0), "s+3>s" for a draw of 3.
std::string MoveText(const SolitaireMoveInfo& move);

std::string CardCode(const SolitaireCardInfo& card);

}  // namespace table_test
