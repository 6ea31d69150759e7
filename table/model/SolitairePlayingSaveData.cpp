/*
 * Turns a saved game into one line of UTF-8 text and back, storing small numbers as single
 * characters. Writing passes the deal and the moves through the number codes and puts a separator
 * between fields. Reading tests the whole line as UTF-8 before anything else, then splits it,
 * decodes the parts, rejects a deal or pile that cannot exist and clamps the numbers last. The two
 * directions agree only by order: the fourteen numbers, the first five codes of a move and the
 * table kSolitaireMoveNumbers must be walked alike on both sides. No state is kept between calls.
 */
#include "table/model/SolitairePlayingSaveData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "table/model/SolitaireLog.h"
#include "table/model/SolitaireMoveNumbers.h"
#include "toolkit/FuncStr.h"
#include "toolkit/Utf8.h"

namespace {

constexpr char32_t kShifted = 0x10000;    // base of the codes for numbers with no plain character
constexpr int32_t kShiftedMax = 0xFFFFF;  // keeps every code below U+110000
// Signed codes fill two adjacent ranges without overlap: 0..108 become 33..141 and -108..-1 become
// 142..249. That also keeps them clear of U+00FE and U+00FF.
constexpr int32_t kSignedLimit = 108;     // FromOffset's plain signed range is -108..108
constexpr char32_t kSignedMid = 141;      // (33 + 250) / 2

// Writes UTF-8 into a buffer sized for the worst case (4 bytes a character), trimmed at the end.
class Utf8Writer {
public:
    // Put writes through a raw pointer with no bounds check, so maxChars has to cover every
    // character put. Text already in the string is kept, since writing starts at its old end. The
    // string must not be resized by others while the writer lives, because p_ points into its
    // buffer.
    explicit Utf8Writer(std::string& out, size_t maxChars) : out_(out), start_(out.size()) {
        out_.resize(start_ + maxChars * 4);
        p_ = out_.data() + start_;
    }
    ~Utf8Writer() { out_.resize(static_cast<size_t>(p_ - out_.data())); }
    void Put(char32_t c) { p_ = Utf8::Encode(c, p_); }

private:
    std::string& out_;
    size_t start_;
    char* p_;
};

// The temporary writer is destroyed at the end of the statement, so the string is already trimmed
// when this returns.
void AppendUtf8(std::string& out, char32_t c) { Utf8Writer(out, 1).Put(c); }

// Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    // One slot per byte is enough, since a character takes at least one byte; the excess is cut
    // once the count is known.
    std::u32string out(text.size(), U'\0');
    char32_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const int len = Utf8::Decode(p, end, *o++);
        if (len == 0) return std::nullopt;
        p += len;
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

// The same test without decoding into a buffer, with a fast path over ASCII runs.
bool ValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Skips eight bytes at a time while none has its top bit set. A block with such a byte
        // goes to the decoder, which takes one character before the fast path is tried again.
        while (end - p >= 8) {
            uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if ((chunk & 0x8080808080808080ull) != 0) break;
            p += 8;
        }
        // Text of 16 ASCII bytes, for example, is used up by the fast path alone, and the decoder
        // must not be called with nothing left.
        if (p == end) break;
        char32_t c;
        const int len = Utf8::Decode(p, end, c);
        if (len == 0) return false;
        p += len;
    }
    return true;
}

// Reads code points from text already known to be valid UTF-8.
class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}
    bool AtEnd() const { return p_ >= end_; }
    // Decodes through a copy of the pointer, so the position stays. Like Next, it needs AtEnd to
    // be false first, because Decode reads without a bounds check.
    char32_t Peek() const {
        const unsigned char* p = p_;
        return Decode(p);
    }
    char32_t Next() { return Decode(p_); }

private:
    // Takes the length from the lead byte alone and moves p past the character. The bytes C3 BE,
    // for example, give (3 << 6) | 0x3E = 0xFE.
    static char32_t Decode(const unsigned char*& p) {
        const unsigned char b0 = *p++;
        if (b0 < 0x80) return b0;
        if ((b0 & 0xE0) == 0xC0) {
            const char32_t c = (char32_t{b0 & 0x1Fu} << 6) | (p[0] & 0x3Fu);
            p += 1;
            return c;
        }
        if ((b0 & 0xF0) == 0xE0) {
            const char32_t c = (char32_t{b0 & 0x0Fu} << 12) | (char32_t{p[0] & 0x3Fu} << 6) | (p[1] & 0x3Fu);
            p += 2;
            return c;
        }
        const char32_t c = (char32_t{b0 & 0x07u} << 18) | (char32_t{p[0] & 0x3Fu} << 12) |
                           (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
        p += 3;
        return c;
    }
    const unsigned char* p_;
    const unsigned char* end_;
};

constexpr std::string_view kSeparatorUtf8 = "\xC3\xBE"; // U+00FE

// Takes 64 bits so that n + 33 cannot overflow before the test. What passes is 0..0xFD,
// 0x100..0xD7FF and 0xE000..0xFFFF, so a plain code can never be taken for a separator, a shuffle
// mark or a surrogate.
bool PlainCharacter(int64_t c) {
    return (c >= 0 && c < SolitairePlayingSaveData::Separator) || (c > SolitairePlayingSaveData::ShuffleMark && c < 0xD800) ||
           (c > 0xDFFF && c <= 0xFFFF);
}

const char* BoolText(bool b) { return b ? "True" : "False"; }

// A time that is negative, infinite or not a number is written as 0. Others get the shortest
// digits that read back as the same float, whatever the locale.
std::string TimeText(float time) {
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    std::array<char, 32> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), time);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

// Applies the rule of TimeText on the way in as well, so the comparison in BoundNumbers never
// meets a NaN, which would slip past it.
float ReadTime(std::string_view text) {
    const float time = FuncStr::parseFloat(text);
    return std::isfinite(time) && time > 0.0f ? time : 0.0f;
}

// Each pair is value then type, both less 33: the text "-$" is 45 - 33 = 12 and 36 - 33 = 3. One
// bad pair discards the whole field, so a caller gets either all the cards or an empty list.
std::vector<SolitairePlayingSaveData::CardInfo> CardsFrom(std::u32string_view field) {
    using CardInfo = SolitairePlayingSaveData::CardInfo;
    if (field.empty() || field.size() % 2 != 0) {
        SolitaireLog::Error(BoolText(field.empty()));
        SolitaireLog::Error(BoolText(field.size() % 2 != 0));
        return {};
    }
    std::vector<CardInfo> cards;
    cards.reserve(field.size() / 2);
    for (size_t i = 0; i < field.size(); i += 2) {
        // The signed 64-bit subtraction lets a code below 33 come out negative, to be caught
        // below, instead of wrapping to a huge number.
        const int64_t value = static_cast<int64_t>(field[i]) - SolitairePlayingSaveData::CharMin;
        const int64_t type = static_cast<int64_t>(field[i + 1]) - SolitairePlayingSaveData::CharMin;
        if (value > 12 || type > 3) {
            SolitaireLog::Error(BoolText(value > 12));
            SolitaireLog::Error(BoolText(type > 3));
            return {};
        }
        if (value < 0 || type < 0) {
            SolitaireLog::Error("saved game: card code below U+0021");
            return {};
        }
        cards.push_back({static_cast<int32_t>(value), static_cast<int32_t>(type)});
    }
    return cards;
}

// `field` is valid UTF-8.
std::optional<std::vector<SolitairePlayingSaveData::MoveInfo>> MovesFrom(std::string_view field) {
    using Save = SolitairePlayingSaveData;
    std::vector<Save::MoveInfo> moves;
    // A move takes at least 13 bytes, so this is never too few and the vector does not reallocate
    // while it fills.
    moves.reserve(field.size() / 13);
    Utf8Reader in(field);
    std::array<char32_t, 13> c;
    while (!in.AtEnd()) {
        for (char32_t& ch : c) {
            if (in.AtEnd()) return std::nullopt; // a move cut short
            ch = in.Next();
        }
        Save::MoveInfo& m = moves.emplace_back();
        m.FromOffset = Save::CharToInt128(c[0]);
        m.FromHolderIndex = Save::CharToInt(c[1]);
        m.FromHolderType = Save::CharToInt(c[2]);
        m.ToHolderIndex = Save::CharToInt(c[3]);
        m.ToHolderType = Save::CharToInt(c[4]);
        // The table decides which code belongs to which member, and MoveInfosToString walks the
        // same table, so reordering it changes the meaning of stored lines. With five of the 13
        // codes used above, it can hold at most eight entries.
        for (size_t i = 0; i < kSolitaireMoveNumbers.size(); ++i)
            m.*kSolitaireMoveNumbers[i].saved = Save::CharToInt(c[5 + i]);
        // A mark here cannot be the start of the next move: IntToChar128 writes FromOffset as
        // 33..249 or from U+10000 up, never as U+00FF.
        if (!in.AtEnd() && in.Peek() == Save::ShuffleMark) {
            in.Next();
            for (;;) {
                if (in.AtEnd()) return std::nullopt; // no closing mark
                const char32_t slot = in.Next();
                if (slot == Save::ShuffleMark) break;
                m.Shuffle.push_back(Save::CharToInt(slot));
            }
            // Pairs only: a lone slot cannot be a reshuffle.
            if (m.Shuffle.size() % 2 != 0) return std::nullopt;
        }
    }
    // An empty field skips the loop and gives an empty list, not nullopt, so a record written
    // without moves reads back with an empty list.
    return moves;
}

// Brings a saved number into lo..hi; true when it had to.
bool Bound(int32_t& n, int32_t lo, int32_t hi) {
    const int32_t was = n;
    n = std::clamp(n, lo, hi);
    return n != was;
}

// Numbers as the line had them: a play time may be far past what any integer holds.
std::string NumberText(double n) {
    std::array<char, 32> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

// Takes doubles because they hold both a float time and a 32-bit count exactly.
void LogBounded(std::string_view name, double was, double now) {
    SolitaireLog::Error("saved game: " + std::string(name) + " " + NumberText(was) +
                        " is past what a game can reach; read as " + NumberText(now));
}

// Keeps every number of a read record within what a game can reach: a damaged or edited line
// must not resume with a score the next streak move overflows, or a clock of decades.
void BoundNumbers(SolitairePlayingSaveData& r) {
    using Save = SolitairePlayingSaveData;
    // ReadTime has already turned negative and non-finite times into 0, so only the upper end
    // needs a check.
    if (r.Time > Save::kMaxTime) {
        LogBounded("play time", r.Time, Save::kMaxTime);
        r.Time = Save::kMaxTime;
    }
    if (r.Difficulity != 1 && r.Difficulity != 3) {
        LogBounded("draw count", r.Difficulity, 1);
        r.Difficulity = 1;
    }
    struct Field {
        std::string_view name;
        int32_t* n;
        int32_t max;
    };
    const Field icons[] = {
        {"Combo_Icon_C", &r.Combo_Icon_C, Save::kMaxIcon},
        {"Combo_Icon_O1", &r.Combo_Icon_O1, Save::kMaxIcon},
        {"Combo_Icon_M", &r.Combo_Icon_M, Save::kMaxIcon},
        {"Combo_Icon_B", &r.Combo_Icon_B, Save::kMaxIcon},
        {"Combo_Icon_O2", &r.Combo_Icon_O2, Save::kMaxIcon},
    };
    auto bound = [](const Field& f) {
        const int32_t was = *f.n;
        if (Bound(*f.n, 0, f.max)) LogBounded(f.name, was, *f.n);
    };
    // One table entry ties together the record's number, its counterpart in a move and their
    // common maximum, so the loop over the moves below applies the same limits.
    for (const SolitaireMoveNumber& n : kSolitaireMoveNumbers) bound({n.name, &(r.*n.record), n.max});
    for (const Field& f : icons) bound(f);
    if (!r.Moves) return;
    // Moves are counted here, not logged one by one, so a long damaged list adds a single line to
    // the log.
    size_t bounded = 0;
    for (Save::MoveInfo& m : *r.Moves) {
        bool any = false;
        // The |= matters: a short-circuiting || would stop clamping a move at its first bad
        // number.
        for (const SolitaireMoveNumber& n : kSolitaireMoveNumbers) any |= Bound(m.*n.saved, 0, n.max);
        bounded += any;
    }
    if (bounded > 0)
        SolitaireLog::Error("saved game: " + std::to_string(bounded) +
                            " moves hold numbers past what a game can reach; read as the nearest it can");
}

}  // namespace

// 12 becomes 45, a plain character. 221 would become 254, the separator, so it is written as
// U+100DD instead. -33..-1 still fit the plain characters 0..32, while anything lower is clamped
// and reads back as 0.
char32_t SolitairePlayingSaveData::IntToChar(int32_t n) {
    const int64_t plain = int64_t{n} + CharMin;
    if (PlainCharacter(plain)) return static_cast<char32_t>(plain);
    // Numbers past the codes' reach cannot come from play; they are kept at the edge.
    return kShifted + static_cast<char32_t>(std::clamp(n, 0, kShiftedMax));
}

// Undoes IntToChar except where that clamped. A code below 33 gives a negative number, so callers
// still have to check the range.
int32_t SolitairePlayingSaveData::CharToInt(char32_t c) {
    if (c >= kShifted) return static_cast<int32_t>(c - kShifted);
    return static_cast<int32_t>(c) - CharMin;
}

// 109 cannot stay plain, because 109 + 33 = 142 is the code of -108; it becomes U+1006D. Negative
// numbers have no shifted form, so anything below -108 is stored as -108.
char32_t SolitairePlayingSaveData::IntToChar128(int32_t n) {
    if (n >= 0 && n <= kSignedLimit) return static_cast<char32_t>(n + CharMin);
    if (n < 0) return static_cast<char32_t>(std::max(n, -kSignedLimit) + CharMax);
    return kShifted + static_cast<char32_t>(std::min(n, kShiftedMax));
}

// The split at 141 tells the signs apart: 141 gives 141 - 33 = 108, while 142 gives 142 - 250 =
// -108.
int32_t SolitairePlayingSaveData::CharToInt128(char32_t c) {
    if (c >= kShifted) return static_cast<int32_t>(c - kShifted);
    if (c > kSignedMid) return static_cast<int32_t>(c) - CharMax;
    return static_cast<int32_t>(c) - CharMin;
}

// Takes raw decoded numbers: an unknown type or a negative index gives false, so FromString needs
// no range check before calling it.
bool SolitairePlayingSaveData::isPileValid(int32_t type, int32_t index) {
    switch (type) {
    case 0: return index >= 0 && index < 7;
    case 1: return index >= 0 && index < 4;
    case 2: return index == 0;
    default: return false;
    }
}

std::string SolitairePlayingSaveData::CardInfosToString(const std::vector<CardInfo>& cards) {
    std::string out;
    Utf8Writer w(out, cards.size() * 2);
    for (const CardInfo& card : cards) {
        w.Put(IntToChar(card.value));
        w.Put(IntToChar(card.type));
    }
    return out;
}

// Invalid UTF-8 gives the same empty list as bad cards, but without a log line.
std::vector<SolitairePlayingSaveData::CardInfo> SolitairePlayingSaveData::CardInfosFromString(std::string_view field) {
    auto text = DecodeUtf8(field);
    if (!text) return {};
    return CardsFrom(*text);
}

std::string SolitairePlayingSaveData::MoveInfosToString(const std::vector<MoveInfo>& moves) {
    size_t chars = 0;
    // Counts the codes the loop below puts, since the writer's buffer is sized from it: a move
    // with four slots needs 13 + 4 + 2 = 19. A code added to the moves must be added here too.
    for (const MoveInfo& m : moves) chars += 13 + (m.Shuffle.empty() ? 0 : m.Shuffle.size() + 2);
    std::string out;
    Utf8Writer w(out, chars);
    for (const MoveInfo& m : moves) {
        w.Put(IntToChar128(m.FromOffset));
        for (int32_t n : {m.FromHolderIndex, m.FromHolderType, m.ToHolderIndex, m.ToHolderType}) w.Put(IntToChar(n));
        for (const SolitaireMoveNumber& n : kSolitaireMoveNumbers) w.Put(IntToChar(m.*n.saved));
        if (m.Shuffle.empty()) continue;
        w.Put(ShuffleMark);
        for (int32_t slot : m.Shuffle) w.Put(IntToChar(slot));
        w.Put(ShuffleMark);
    }
    return out;
}

std::optional<std::vector<SolitairePlayingSaveData::MoveInfo>> SolitairePlayingSaveData::MoveInfosFromString(
    std::string_view field) {
    // MovesFrom relies on complete characters, so this test has to come first.
    if (!ValidUtf8(field)) return std::nullopt;
    return MovesFrom(field);
}

std::string SolitairePlayingSaveData::ToString(const SolitairePlayingSaveData& r) {
    std::string out = TimeText(r.Time);
    out.reserve(160 + (r.Moves ? r.Moves->size() * 16 : 0));
    // This order is the stored format: FromString assigns the fields by position, so its numbers
    // array must list the same members in the same order.
    for (int32_t n : {r.Score, r.ComboValue, r.ComboIndex, r.Difficulity, r.Combo_C, r.Combo_O1, r.Combo_M, r.Combo_B,
                      r.Combo_O2, r.Combo_Icon_C, r.Combo_Icon_O1, r.Combo_Icon_M, r.Combo_Icon_B, r.Combo_Icon_O2}) {
        AppendUtf8(out, Separator);
        // The longest int32_t, -2147483648, has 11 characters, so the conversion cannot run out of
        // room.
        std::array<char, 16> digits;
        auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
        out.append(digits.data(), end);
    }
    AppendUtf8(out, Separator);
    out += CardInfosToString(r.CardList);
    AppendUtf8(out, Separator);
    if (r.Moves) out += MoveInfosToString(*r.Moves);
    return out;
}

std::optional<SolitairePlayingSaveData> SolitairePlayingSaveData::FromString(std::string_view line) {
    if (!ValidUtf8(line)) return std::nullopt;
    // In valid UTF-8 the separator's two bytes never occur inside another character.
    std::array<std::string_view, 17> fields;
    // Field 0 is the time, 1 to 14 the numbers, 15 the deal and 16 the moves.
    size_t start = 0;
    for (size_t f = 0; f < 17; ++f) {
        const size_t end = line.find(kSeparatorUtf8, start);
        if (end == std::string_view::npos) {
            if (f != 16) return std::nullopt; // fewer than seventeen fields
            fields[f] = line.substr(start);
            start = line.size();
        } else {
            fields[f] = line.substr(start, end - start); // a seventeenth separator ends the line
            start = end + kSeparatorUtf8.size();
        }
    }
    SolitairePlayingSaveData r;
    r.Time = ReadTime(fields[0]);
    int32_t* numbers[] = {&r.Score, &r.ComboValue, &r.ComboIndex, &r.Difficulity, &r.Combo_C, &r.Combo_O1, &r.Combo_M,
                          &r.Combo_B, &r.Combo_O2, &r.Combo_Icon_C, &r.Combo_Icon_O1, &r.Combo_Icon_M, &r.Combo_Icon_B,
                          &r.Combo_Icon_O2};
    for (size_t i = 0; i < 14; ++i) *numbers[i] = FuncStr::parseInt(fields[i + 1]);

    // The optional holds a value here: the line passed ValidUtf8 and was cut only at whole
    // separators, so each field is valid by itself.
    r.CardList = CardsFrom(*DecodeUtf8(fields[15]));
    if (r.CardList.size() != 52) return std::nullopt;
    std::array<bool, 52> seen{};
    for (const CardInfo& card : r.CardList) {
        // Gives each card its own slot in 0..51, the last being 12 * 4 + 3 = 51. With 52 cards and
        // no slot hit twice, the deal is complete.
        bool& slot = seen[static_cast<size_t>(card.value * 4 + card.type)];
        if (slot) {
            SolitaireLog::Error("saved game: the deal holds a card twice");
            return std::nullopt;
        }
        slot = true;
    }

    r.Moves = MovesFrom(fields[16]);
    if (!r.Moves) SolitaireLog::Error("saved game: damaged move list, resuming without moves");
    if (r.Moves) {
        for (const MoveInfo& m : *r.Moves) {
            if (!isPileValid(m.FromHolderType, m.FromHolderIndex) || !isPileValid(m.ToHolderType, m.ToHolderIndex)) {
                SolitaireLog::Error("saved game: a move names a pile that does not exist");
                return std::nullopt;
            }
        }
    }
    // Comes last because it also clamps the numbers inside the moves, which must have been read by
    // then.
    BoundNumbers(r);
    return r;
}

std::optional<SolitairePlayingSaveData> SolitairePlayingSaveData::SetupForGame(std::string_view cards) {
    auto decoded = DecodeUtf8(cards);
    if (!decoded) return std::nullopt;
    SolitairePlayingSaveData r;
    r.Difficulity = 1;
    // The cut counts characters, not bytes, so it must follow the decoding. A shorter text passes
    // unchanged and fails the count below.
    r.CardList = CardsFrom(std::u32string_view(*decoded).substr(0, 104));
    if (r.CardList.size() != 52) {
        SolitaireLog::Error(std::string(cards));
        SolitaireLog::Error(std::to_string(r.CardList.size()));
        return std::nullopt;
    }
    return r;
}
