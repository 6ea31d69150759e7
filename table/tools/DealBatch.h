#pragma once
// Batches of easy deals sorted by how a greedy play-out fares with them, written as the
// stored-deal list the stage reader takes: one line per deal, "yes" or "no", "a", the play-out's
// move count, "a", the 104-character card text, then "\r\n". Pure: no engine, no files.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/model/SolitaireCardInfo.h"

class SolitaireRandom;

// One line of a deal list.
struct SavedSolitaire {
    std::string IsSolved; // "yes" or "no"
    int move = 0;         // moves of the play-out
    std::string cards;    // the card text of the deal

    bool operator==(const SavedSolitaire&) const = default;
};

namespace deal_batch {

// What one deal of a batch must be: its play-out's moves in [lower, upper) and solved or not.
struct Category {
    int lower = 0;
    int upper = 0;
    bool solved = true;
};

// The four deals of a batch with `draw` cards a draw: solved in under 100 moves, in 100 to 179,
// in 180 to 199, and one the play-out leaves unsolved in under 100. Drawing three, a greedy
// play-out is shorter (in 200,000 deals none passed 158 moves), so its bands are 0 to 89, 90 to
// 119 and 120 to 159, and unsolved in under 90.
std::array<Category, 4> BatchCategories(int draw);

struct Deal {
    std::vector<SolitaireCardInfo> cards;
    int moves = 0;
    bool solved = false;
};

// Plays the deal out greedily with `draw` cards per draw.
Deal PlayOut(std::vector<SolitaireCardInfo> cards, int draw);

// Makes easy deals until one fits the category; none after `maxTries` that did not. The search
// has no bound of its own otherwise: some categories are rare for some draw counts.
std::optional<Deal> FindDeal(const Category& category, int draw, SolitaireRandom& random, int maxTries);

// The 104 characters of the deal: value and suit code of each card in deal order.
std::string CardText(const std::vector<SolitaireCardInfo>& cards);
// "yesa<moves>a<cards>\r\n" or "noa...".
std::string DealLine(const Deal& deal);

// "solved in 100 to 179 moves", "unsolved in 0 to 99 moves".
std::string CategoryText(const Category& category);

// A batch: its whole text, or the first category that found no deal (and the text is empty).
struct Batch {
    std::string text;
    std::optional<Category> missed;
};

// A whole batch. After each deal `progress` gets the text so far and the percentage done of
// the deal's category ("100%" with one deal each). A caller writes the file once, from the
// finished batch, so a batch that misses leaves no half-written file behind.
using Progress = std::function<void(const std::string& text, const std::string& percent)>;
Batch MakeBatch(int draw, SolitaireRandom& random, int maxTries, const Progress& progress = {});

// The records of a deal list. Lines may end in "\r\n" or "\n"; the first record is kept; a
// line that is not three fields with a decimal move count (a header, a blank) is skipped.
std::vector<SavedSolitaire> ReadDealList(std::string_view text);
// The records ordered by IsSolved (text order, so "no" first) and then by move, under the
// header "IsSolvedaStepaCardList".
std::string SortedDealList(std::vector<SavedSolitaire> records);

}  // namespace deal_batch
