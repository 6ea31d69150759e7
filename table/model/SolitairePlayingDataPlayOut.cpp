// The greedy play-out of SolitairePlayingData (isSolveable, PlayOut) on a compact table of its
// own: the moves GetHintInfo answers on a full game, each face-down stock card it names reached
// by draws. Each pile takes one or two cards (four Aces or Kings when empty), so the next move is
// found by testing those few cards against bit sets of the cards that may lead a move, instead
// of listing every move. A stage start runs up to a hundred of these, so it allocates nothing
// and logs nothing.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "table/model/SolitairePlayingData.h"

namespace {

constexpr int kCards = 52;
constexpr int kNone = -1;
constexpr int kKing = static_cast<int>(SolitaireCardInfo::Value::K);
// The play-out ends on its own (every move is progress); the cap only guards the frame.
constexpr int kMaxMoves = 10000;

// Cards are numbered value * 4 + suit; a set of cards is a bit each.
using CardSet = uint64_t;
constexpr int Id(int value, int suit) { return value * 4 + suit; }
constexpr int ValueOf(int id) { return id / 4; }
constexpr int SuitOf(int id) { return id % 4; }
constexpr int ColourOf(int id) { return id % 2; }
constexpr CardSet Bit(int id) { return CardSet{1} << id; }
constexpr CardSet kAces = 0xF;
constexpr CardSet kKings = CardSet{0xF} << Id(kKing, 0);

// What a tableau pile with `top` on it takes: one less, of the other colour (two suits).
constexpr std::array<CardSet, kCards> kTableauWants = [] {
    std::array<CardSet, kCards> wants{};
    for (int top = 0; top < kCards; ++top) {
        if (ValueOf(top) == 0) continue;
        const int colour = 1 - ColourOf(top);
        wants[static_cast<size_t>(top)] = Bit(Id(ValueOf(top) - 1, colour)) | Bit(Id(ValueOf(top) - 1, colour + 2));
    }
    return wants;
}();

class CompactPlayOut {
public:
    // False when the list is not a deck of 52 distinct cards; the caller then plays it the slow way.
    bool Deal(std::span<const SolitaireCardInfo> cards, int draw);
    SolitairePlayingData::PlayOutResult Run();

private:
    // Where a card lies: a tableau pile 0..6, a foundation or the stock.
    enum : int8_t { kFoundation = 7, kStock = 8 };
    // A move the play-out plays: from a tableau pile (its card `depth` under the top) or the
    // waste top, to a foundation or a tableau pile.
    struct Move {
        int8_t fromPile = kNone; // tableau pile, or kStock for the waste top
        int8_t depth = 0;
        int8_t toFoundation = kNone;
        int8_t toPile = kNone;
    };

    CardSet WasteTop() const { return r_ >= 0 ? Bit(stock_[static_cast<size_t>(r_)]) : 0; }
    bool FirstMove(Move& move) const;
    // Of the cards in `set` (tableau sources or the waste top), the first in the listing's source
    // order: tableau cards by depth, then pile; the waste top after them.
    int FirstSource(CardSet set) const;
    Move MoveOf(int card, int toFoundation, int toPile) const;
    void Apply(const Move& move);
    void Put(int id, const Move& move);
    void SetTop(int pile);

    // Face-down stock cards: where each would go first, and the draws toward one the listing names.
    void StockFits();
    bool Named() const;
    bool FitsAt(int position) const { return position >= 0 && (fitMask_ >> position & 1u) != 0; }
    void Draw();

    int draw_ = 1;
    std::array<int8_t, kCards> where_{};
    std::array<int8_t, kCards> place_{}; // index in its tableau pile or the stock
    std::array<std::array<int8_t, 20>, 7> tableau_{};
    std::array<int8_t, 7> count_{};
    std::array<int8_t, 7> down_{}; // face-down cards at the bottom of each pile
    std::array<int8_t, 4> foundationCount_{};
    std::array<int8_t, 4> foundationSuit_{};
    // The cards each pile takes, in the listing's target order: foundations 0..3, tableau 4..10.
    std::array<CardSet, 11> wants_{};
    std::array<int8_t, 24> stock_{};
    int stockCount_ = 0;
    int r_ = -1; // the waste top's index, -1 when nothing is turned
    CardSet stockCards_ = 0;
    CardSet tops_ = 0; // tableau tops: they may go to a foundation
    // Face-up tableau cards that may lead a tableau move: not yet led one (a card's history then
    // has two entries), and not a King at the bottom of its pile.
    CardSet sources_ = 0;
    // Stock places that fit somewhere (a bit each), and where: 0..3 a foundation, 4..10 tableau
    // pile - 4. Valid from StockFits until the tableau or a foundation changes.
    uint32_t fitMask_ = 0;
    std::array<int8_t, 24> fit_{};
    uint32_t everyDth_ = 0; // places d - 1, 2d - 1, ...
    int moves_ = 0;
};

bool CompactPlayOut::Deal(std::span<const SolitaireCardInfo> cards, int draw) {
    if (cards.size() != kCards) return false;
    draw_ = draw < 2 ? 1 : draw;
    for (int p = draw_ - 1; p < 24; p += draw_) everyDth_ |= 1u << p;
    CardSet seen = 0;
    std::array<int8_t, kCards> slots{}; // card of each slot
    for (size_t i = 0; i < cards.size(); ++i) {
        const int value = cards[i].ValueNumber(), suit = cards[i].TypeNumber();
        if (value < 0 || value > 12 || suit < 0 || suit > 3 || (seen & Bit(Id(value, suit))) != 0) return false;
        seen |= Bit(Id(value, suit));
        slots[i] = static_cast<int8_t>(Id(value, suit));
    }
    // As the game's constructor deals: the tableau from the end of the list row by row, the
    // card a pile gets in its own row face up; entries 0..23 to the stock, all in play.
    int next = kCards - 1;
    for (int row = 0; row < 7; ++row) {
        for (int p = row; p < 7; ++p) {
            const int id = slots[static_cast<size_t>(next--)];
            const int at = count_[static_cast<size_t>(p)]++;
            tableau_[static_cast<size_t>(p)][static_cast<size_t>(at)] = static_cast<int8_t>(id);
            where_[static_cast<size_t>(id)] = static_cast<int8_t>(p);
            place_[static_cast<size_t>(id)] = static_cast<int8_t>(at);
        }
    }
    for (int p = 0; p < 7; ++p) {
        down_[static_cast<size_t>(p)] = count_[static_cast<size_t>(p)]; // all down, until the top turns up
        SetTop(p);
    }
    for (int i = 0; i <= next; ++i) {
        const int id = slots[static_cast<size_t>(i)];
        stock_[static_cast<size_t>(stockCount_)] = static_cast<int8_t>(id);
        where_[static_cast<size_t>(id)] = kStock;
        place_[static_cast<size_t>(id)] = static_cast<int8_t>(stockCount_++);
        stockCards_ |= Bit(id);
    }
    foundationSuit_.fill(kNone);
    for (int f = 0; f < 4; ++f) wants_[static_cast<size_t>(f)] = kAces;
    return true;
}

// The top of a pile that has just lost cards (or been dealt): face up, and a source unless it
// has led a move or is a King at the bottom.
void CompactPlayOut::SetTop(int pile) {
    const size_t p = static_cast<size_t>(pile);
    const int n = count_[p];
    if (n == 0) {
        wants_[4 + p] = kKings;
        return;
    }
    const int top = tableau_[p][static_cast<size_t>(n - 1)];
    tops_ |= Bit(top);
    wants_[4 + p] = kTableauWants[static_cast<size_t>(top)];
    if (down_[p] == n) {
        down_[p] = static_cast<int8_t>(n - 1);
        if (!(ValueOf(top) == kKing && n == 1)) sources_ |= Bit(top);
    }
}

int CompactPlayOut::FirstSource(CardSet set) const {
    int best = kNone, bestOrder = 0;
    for (CardSet rest = set; rest != 0; rest &= rest - 1) {
        const int id = std::countr_zero(rest);
        const int p = where_[static_cast<size_t>(id)];
        const int order = p == kStock ? 1000 : (count_[static_cast<size_t>(p)] - 1 - place_[static_cast<size_t>(id)]) * 8 + p;
        if (best == kNone || order < bestOrder) {
            best = id;
            bestOrder = order;
        }
    }
    return best;
}

CompactPlayOut::Move CompactPlayOut::MoveOf(int card, int toFoundation, int toPile) const {
    const int from = where_[static_cast<size_t>(card)];
    const int depth = from == kStock ? 0 : count_[static_cast<size_t>(from)] - 1 - place_[static_cast<size_t>(card)];
    return {static_cast<int8_t>(from), static_cast<int8_t>(depth), static_cast<int8_t>(toFoundation),
            static_cast<int8_t>(toPile)};
}

// The first move of the listing (foundations 0..3, then tableau piles 0..6, each with its first
// source) that the play-out takes, face-down stock cards left out.
bool CompactPlayOut::FirstMove(Move& move) const {
    const CardSet waste = WasteTop();
    const CardSet up = tops_ | waste;
    if (((wants_[0] | wants_[1] | wants_[2] | wants_[3]) & up) != 0) {
        for (int f = 0; f < 4; ++f) {
            if (const CardSet hit = wants_[static_cast<size_t>(f)] & up) {
                move = MoveOf(FirstSource(hit), f, kNone);
                return true;
            }
        }
    }
    const CardSet leaders = sources_ | waste;
    if (((wants_[4] | wants_[5] | wants_[6] | wants_[7] | wants_[8] | wants_[9] | wants_[10]) & leaders) == 0) return false;
    for (int t = 0; t < 7; ++t) {
        // A card on the pile itself never fits it: the face-up run above it is higher.
        if (const CardSet hit = wants_[static_cast<size_t>(4 + t)] & leaders) {
            move = MoveOf(FirstSource(hit), kNone, t);
            return true;
        }
    }
    return false;
}

void CompactPlayOut::Put(int id, const Move& move) {
    if (move.toFoundation != kNone) {
        const size_t f = static_cast<size_t>(move.toFoundation);
        if (foundationCount_[f]++ == 0) foundationSuit_[f] = static_cast<int8_t>(SuitOf(id));
        const int have = foundationCount_[f];
        wants_[f] = have < 13 ? Bit(Id(have, foundationSuit_[f])) : 0;
        where_[static_cast<size_t>(id)] = kFoundation;
        return;
    }
    const size_t t = static_cast<size_t>(move.toPile);
    const int at = count_[t]++;
    tableau_[t][static_cast<size_t>(at)] = static_cast<int8_t>(id);
    where_[static_cast<size_t>(id)] = static_cast<int8_t>(move.toPile);
    place_[static_cast<size_t>(id)] = static_cast<int8_t>(at);
    wants_[4 + t] = kTableauWants[static_cast<size_t>(id)];
}

void CompactPlayOut::Apply(const Move& move) {
    ++moves_;
    if (move.toPile != kNone && count_[static_cast<size_t>(move.toPile)] > 0) {
        const size_t t = static_cast<size_t>(move.toPile);
        tops_ &= ~Bit(tableau_[t][static_cast<size_t>(count_[t] - 1)]);
    }
    int last;
    if (move.fromPile == kStock) {
        // The waste top leaves the stock list; the card under it is the waste top now.
        last = stock_[static_cast<size_t>(r_)];
        stockCards_ &= ~Bit(last);
        for (int i = r_; i + 1 < stockCount_; ++i) {
            stock_[static_cast<size_t>(i)] = stock_[static_cast<size_t>(i + 1)];
            place_[static_cast<size_t>(stock_[static_cast<size_t>(i)])] = static_cast<int8_t>(i);
        }
        --stockCount_;
        r_ = stockCount_ == 0 ? -1 : r_ - 1;
        Put(last, move);
    } else {
        const size_t from = static_cast<size_t>(move.fromPile);
        const int first = count_[from] - 1 - move.depth;
        last = tableau_[from][static_cast<size_t>(count_[from] - 1)];
        tops_ &= ~Bit(last);
        sources_ &= ~Bit(tableau_[from][static_cast<size_t>(first)]); // it has led a move now
        for (int i = first; i < count_[from]; ++i) Put(tableau_[from][static_cast<size_t>(i)], move);
        count_[from] = static_cast<int8_t>(first);
        SetTop(move.fromPile);
    }
    if (move.toPile != kNone) {
        tops_ |= Bit(last);
    } else {
        sources_ &= ~Bit(last);
    }
}

void CompactPlayOut::StockFits() {
    // Each pile's wanted cards, in the listing's target order, so each stock card keeps the first
    // pile it fits.
    fitMask_ = 0;
    CardSet left = stockCards_;
    CardSet any = 0;
    for (const CardSet wants : wants_) any |= wants;
    if ((any & left) == 0) return;
    for (int target = 0; target < 11; ++target) {
        CardSet hit = wants_[static_cast<size_t>(target)] & left;
        left &= ~hit;
        for (; hit != 0; hit &= hit - 1) {
            const int8_t id = static_cast<int8_t>(std::countr_zero(hit));
            const int p = place_[static_cast<size_t>(id)];
            fitMask_ |= 1u << p;
            fit_[static_cast<size_t>(p)] = static_cast<int8_t>(target);
        }
    }
}

// Whether the listing names a face-down stock card that fits somewhere: before the end, those
// successive draws make the waste top (every d-th place after it) and the last card; after
// turning the stock over, every d-th place from d - 1 and the last card; never the waste top.
bool CompactPlayOut::Named() const {
    if (stockCount_ == 0) return false;
    uint32_t named = everyDth_ | 1u << (stockCount_ - 1);
    if (draw_ == 1) {
        named = ~0u;
    } else {
        for (int p = r_ + draw_; p < stockCount_; p += draw_) {
            if (p >= 0) named |= 1u << p;
        }
    }
    if (r_ >= 0) named &= ~(1u << r_);
    return (fitMask_ & named) != 0;
}

void CompactPlayOut::Draw() {
    // d cards, or those left; 1 when all are turned, which turns the stock over.
    ++moves_;
    // Only the draw from the last card passes the end, to the place of no card turned.
    const int reached = r_ + std::max(1, std::min(r_ + draw_, stockCount_ - 1) - r_);
    r_ = reached >= stockCount_ ? -1 : reached;
}

SolitairePlayingData::PlayOutResult CompactPlayOut::Run() {
    Move move;
    while (moves_ < kMaxMoves) {
        if (FirstMove(move)) {
            Apply(move);
            continue;
        }
        // Only face-down stock cards are left: draw toward the first one named that fits. Between
        // draws only the waste top changes, so where each stock card fits stays the same.
        StockFits();
        if (!Named()) break;
        while (moves_ < kMaxMoves) {
            Draw();
            if (FitsAt(r_)) {
                const int to = fit_[static_cast<size_t>(r_)];
                Apply(to < 4 ? Move{kStock, 0, static_cast<int8_t>(to), kNone} : Move{kStock, 0, kNone, static_cast<int8_t>(to - 4)});
                break;
            }
            if (!Named()) break;
        }
    }
    SolitairePlayingData::PlayOutResult result{moves_, true};
    for (int8_t n : foundationCount_) {
        if (n <= 12) result.solved = false;
    }
    return result;
}

}  // namespace

bool SolitairePlayingData::isSolveable(std::span<const SolitaireCardInfo> cards, int difficulity) {
    return PlayOut(cards, difficulity).solved;
}

SolitairePlayingData::PlayOutResult SolitairePlayingData::PlayOut(std::span<const SolitaireCardInfo> cards,
                                                                  int difficulity) {
    CompactPlayOut compact;
    if (compact.Deal(cards, difficulity)) return compact.Run();

    // Not a deck of 52 distinct cards: the play-out as written, on a full game.
    SolitairePlayingData game(cards, difficulity);
    PlayOutResult result;
    while (result.moves < kMaxMoves) {
        std::optional<MoveInfo> move = game.GetHintInfo();
        if (!move) break;
        if (move->From->type == SolitaireHolderInfo::Type::Reverse && move->FromOffset != 0)
            move = game.Holder.GetReverseMove(game.Difficulity);
        game.Holder.MoveCard(*move);
        ++result.moves;
    }
    result.solved = true;
    for (const SolitaireHolderInfo& foundation : game.Holder.ResultHolders) {
        if (foundation.Count() <= 12) result.solved = false;
    }
    return result;
}
