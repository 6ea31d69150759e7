/*
 * Pins down the value types that hold their content as substituted bytes instead of plain ones.
 * ByteProtect maps each byte through a fixed permutation; the number, bool, enum and string types
 * keep its output, show it as RawData and decode it in Value. Compile-time checks settle which
 * types mix in arithmetic and which conversions exist. The run-time tests then cover layout, edge
 * values, wraparound, comparison, hashing and text. Reading a never-written number gives it a
 * scrambled zero, while an operator leaves its operand alone. SecureString stands apart by telling
 * absent from empty.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "crypto/ByteProtect.h"
#include "crypto/Errors.h"
#include "crypto/SecureBool.h"
#include "crypto/SecureEnum.h"
#include "crypto/SecureNumber.h"
#include "crypto/SecureString.h"

namespace Sec = Net::Halvard::Core::Security;
using Sec::ByteProtect;
using Sec::Bytes;
using Sec::SecureBool;
using Sec::SecureDouble;
using Sec::SecureFloat;
using Sec::SecureInt;
using Sec::SecureLong;
using Sec::SecureString;

// The first member has the value 0, which is why a never-written SecureSuit reads as Heart. The
// 32-bit underlying type gives four stored bytes.
enum class Suit : std::int32_t { Heart, Clover, Tile, Pike };
// Supplies the member names that SecureEnum's ToString prints for this enum.
std::string_view EnumName(Suit s) {
    switch (s) {
        case Suit::Heart:
            return "Heart";
        case Suit::Clover:
            return "Clover";
        case Suit::Tile:
            return "Tile";
        case Suit::Pike:
            return "Pike";
    }
    // Reached for a value cast from a number outside the members, such as 9; ToString then gives
    // the number itself.
    return "";
}
// Has no EnumName, so its ToString has only the number to print.
enum class Plain : std::int32_t { Zero, One };
using SecureSuit = Sec::SecureEnum<Suit>;

// Result types follow int < long < float < double; there is no conversion between scrambled types
// and none that narrows.
static_assert(std::is_same_v<decltype(SecureInt() + 1L), SecureLong>);
// decltype does not evaluate its operand, so no division takes place here; only the result type is
// checked.
static_assert(std::is_same_v<decltype(SecureInt() / 0L), SecureLong>);
// As with the built-in types, a 64-bit integer gives way to float, although float has fewer exact
// digits.
static_assert(std::is_same_v<decltype(SecureLong() * SecureFloat()), SecureFloat>);
static_assert(std::is_same_v<decltype(1.0f - SecureDouble()), SecureDouble>);
// The scrambled floating types have a % operator, which C++ itself does not offer for float and
// double.
static_assert(std::is_same_v<decltype(SecureFloat() % 2), SecureFloat>);
static_assert(std::is_same_v<decltype(3 + SecureInt()), SecureInt>);
static_assert(std::is_same_v<decltype(SecureInt() < SecureDouble()), bool>);
// Even the lossless step from int to long is refused between two scrambled types, though the
// operators mix them.
static_assert(!std::is_convertible_v<SecureInt, SecureLong>);
static_assert(!std::is_convertible_v<std::int64_t, SecureInt>);
static_assert(!std::is_convertible_v<double, SecureFloat>);
// From a plain integer to a float counts as widening here, even though it can round: 16777217
// becomes 16777216.
static_assert(std::is_convertible_v<std::int64_t, SecureFloat> && std::is_convertible_v<float, SecureDouble>);

namespace {

// Builds the expected stored bytes with ByteProtect itself. The tests that use it therefore check
// width and byte order and do not depend on the substitution table.
Bytes Scrambled(std::vector<std::uint8_t> plain) {
    return ByteProtect::EncryptBytes(Sec::ByteView(plain));
}

TEST(ByteProtect, IsAPermutationWithItsInverse) {
    Bytes all(256);
    for (int b = 0; b < 256; ++b) all[b] = static_cast<std::uint8_t>(b);
    const Bytes enc = ByteProtect::EncryptBytes(Sec::ByteView(all));
    // 256 inputs give 256 different outputs, so no two bytes share a substitute and the mapping
    // can be reversed.
    EXPECT_EQ(std::set<std::uint8_t>(enc.begin(), enc.end()).size(), 256u);
    // A mapping of each byte to itself would pass the check above, so it is ruled out here.
    EXPECT_NE(enc, all);
    EXPECT_EQ(ByteProtect::DecryptBytes(Sec::ByteView(enc)), all);
    EXPECT_EQ(ByteProtect::EncryptBytes(Sec::ByteView()), Bytes());
    EXPECT_THROW(ByteProtect::EncryptBytes(std::nullopt), Sec::ArgumentNullError);
    EXPECT_THROW(ByteProtect::DecryptBytes(std::nullopt), Sec::ArgumentNullError);
}

TEST(SecureValues, StoreOnlyTheSubstitutedLittleEndianBytes) {
    EXPECT_EQ(SecureBool(true).RawData(), Scrambled({1}));
    EXPECT_EQ(SecureBool(false).RawData(), Scrambled({0}));
    EXPECT_EQ(SecureInt(0x01020304).RawData(), Scrambled({4, 3, 2, 1}));
    // In two's complement -2 is 0xfffffffe, and the lowest byte comes first.
    EXPECT_EQ(SecureInt(-2).RawData(), Scrambled({0xfe, 0xff, 0xff, 0xff}));
    EXPECT_EQ(SecureLong(0x0102030405060708).RawData(), Scrambled({8, 7, 6, 5, 4, 3, 2, 1}));
    // A float is kept widened to double: 0.1f is 0x3FB99999A0000000.
    EXPECT_EQ(SecureFloat(0.1f).RawData(), Scrambled({0, 0, 0, 0xa0, 0x99, 0x99, 0xb9, 0x3f}));
    // -1.5 has the bits 0xBFF8000000000000; reversed, the two non-zero bytes come last.
    EXPECT_EQ(SecureDouble(-1.5).RawData(), Scrambled({0, 0, 0, 0, 0, 0, 0xf8, 0xbf}));
    // The middle character is two UTF-8 bytes but is stored as one '?', so three bytes remain.
    EXPECT_EQ(SecureString("A\xc3\xa9!").RawData(), Scrambled({'A', '?', '!'}));
    EXPECT_EQ(SecureString("").RawData(), Bytes());
    // No text at all leaves no buffer, while the empty text above has a buffer of length zero.
    EXPECT_EQ(SecureString().RawData(), std::nullopt);
    EXPECT_EQ(SecureSuit(Suit::Tile).RawData(), Scrambled({2, 0, 0, 0}));
}

TEST(SecureValues, NeverWrittenReadsZeroAndThenHoldsIt) {
    SecureBool b;
    SecureInt i;
    SecureLong l;
    SecureFloat f;
    SecureDouble d;
    SecureSuit e;
    // Has to come before the first read of i, because Value() below creates the buffer.
    EXPECT_EQ(i.RawData(), std::nullopt);
    EXPECT_FALSE(b.Value());
    EXPECT_TRUE(!b);
    EXPECT_EQ(i.Value(), 0);
    EXPECT_EQ(l.Value(), 0);
    EXPECT_EQ(f.Value(), 0.0f);
    EXPECT_EQ(d.Value(), 0.0);
    EXPECT_EQ(e.Value(), Suit::Heart);
    // These buffers exist only because of the reads above; the order of the two groups matters.
    EXPECT_EQ(b.RawData(), Scrambled({0}));
    EXPECT_EQ(i.RawData(), Scrambled({0, 0, 0, 0}));
    EXPECT_EQ(l.RawData(), Scrambled(std::vector<std::uint8_t>(8, 0)));
    EXPECT_EQ(f.RawData(), Scrambled(std::vector<std::uint8_t>(8, 0)));
    EXPECT_EQ(d.RawData(), Scrambled(std::vector<std::uint8_t>(8, 0)));
    EXPECT_EQ(e.RawData(), Scrambled({0, 0, 0, 0}));

    // An operator reads its own copy: the caller's value stays without a buffer.
    SecureInt untouched;
    EXPECT_EQ((untouched + 1).Value(), 1);
    EXPECT_EQ(untouched.RawData(), std::nullopt);
    SecureString s;
    // Unlike the numbers, an absent string stays absent when it is read.
    EXPECT_FALSE(s.Value().has_value());
    EXPECT_EQ(s.RawData(), std::nullopt);
}

TEST(SecureValues, EveryTypeReadsBackWhatItHolds) {
    for (const bool v : {false, true}) EXPECT_EQ(SecureBool(v).Value(), v);
    // 0x7f, 0x80 and 1 << 24 lie where a sign bit or a higher byte comes into play, so a wrong
    // extension or shift would show.
    for (const std::int32_t v : {0, 1, -1, 0x7f, 0x80, 1 << 24, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(SecureInt(v).Value(), v);
        EXPECT_EQ(SecureLong(v).Value(), v);
    }
    for (const std::int64_t v :
         {std::int64_t{1} << 40, -(std::int64_t{1} << 62), std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(SecureLong(v).Value(), v);
    }
    for (const float v : {0.1f, -0.0f, 3.4e38f, 1e-45f, std::numeric_limits<float>::infinity()}) {
        // Compares bits because -0.0f == 0.0f is true and would hide a lost sign. The round trip
        // through double is exact, since each float, even the smallest subnormal 1e-45f, has an
        // exact double.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(SecureFloat(v).Value()), std::bit_cast<std::uint32_t>(v)) << v;
    }
    // Only being NaN is asked for, not the same bits, since NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(SecureFloat(std::numeric_limits<float>::quiet_NaN()).Value()));
    for (const double v : {0.1, -0.0, 1.7e308, 5e-324, -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(SecureDouble(v).Value()), std::bit_cast<std::uint64_t>(v))
            << v;
    }
    EXPECT_EQ(SecureString("Klondike 1-2-3").Value(), "Klondike 1-2-3");
    EXPECT_EQ(SecureString("\xf0\x9f\x82\xa1 \xff").Value(),
              "? ?");  // one '?' a character, and a broken byte
    for (const Suit s : {Suit::Heart, Suit::Pike}) EXPECT_EQ(SecureSuit(s).Value(), s);
    EXPECT_EQ(SecureSuit::IntToEnum(42), static_cast<Suit>(42));  // not checked against the members
    // The hash of an enum is its underlying number, so a value outside the members keeps it too.
    EXPECT_EQ(SecureSuit(SecureSuit::IntToEnum(-7)).GetHashCode(), -7);

    // Writes replace the value; Default gives a fresh zero.
    SecureInt x = 5;
    x.Value(-9);
    EXPECT_EQ(static_cast<std::int32_t>(x), -9);
    EXPECT_EQ(SecureLong::MinValue().Value(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(SecureLong::MaxValue().Value(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SecureFloat::Default().Value(), 0.0f);
    EXPECT_EQ(SecureSuit::Default, Suit::Heart);
}

// Integer operators wrap and never fault, in every integer family.
template <class N>
void CheckIntegerEdges() {
    using P = decltype(N().Value());
    // The limits come from the type that Value() returns, so the same table serves 32 and 64 bits.
    constexpr P kMin = std::numeric_limits<P>::min();
    constexpr P kMax = std::numeric_limits<P>::max();
    // The operators run while the table is being filled, so all results exist before the first one
    // is checked.
    struct Case {
        const char* what;
        N got;
        P want;
    };
    // Overflow keeps the low bits: for 32 bits max * 2 = 4294967294 = 2^32 - 2, which reads as -2.
    // min / -1 has no positive counterpart and wraps back to min. Dividing by zero gives 0 and the
    // remainder is the dividend, so a == (a / b) * b + a % b holds there too: 0 * 0 + 7 = 7.
    // Quotients round toward zero and a remainder takes the dividend's sign: -5 = -1 * 3 - 2.
    const Case cases[] = {
        {"max + 1", N(kMax) + N(1), kMin},
        {"min - 1", N(kMin) - 1, kMax},
        {"min * -1", N(kMin) * N(-1), kMin},
        {"max * 2", N(kMax) * 2, -2},
        {"7 / 0", N(7) / N(0), 0},
        {"7 % 0", N(7) % 0, 7},
        {"min / -1", N(kMin) / N(-1), kMin},
        {"min % -1", N(kMin) % N(-1), 0},
        {"-7 / 2", N(-7) / 2, -3},
        {"-5 % 3", N(-5) % N(3), -2},
        {"5 % -3", 5 % N(-3), 2},
        {"0 - min", 0 - N(kMin), kMin},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.Value(), c.want) << c.what;
}

TEST(SecureNumbers, IntegerOperatorsWrapAndNeverFault) {
    CheckIntegerEdges<SecureInt>();
    CheckIntegerEdges<SecureLong>();
    // Mixed families compute in the wider type.
    EXPECT_EQ((SecureInt(7) / 0L).Value(), 0);
    // Both operands are widened before the operation, so 2147483647 + 1 gives 2147483648 and does
    // not wrap. The same holds for the division below, whose result no longer fits 32 bits.
    EXPECT_EQ((SecureInt(std::numeric_limits<std::int32_t>::max()) + 1L).Value(), std::int64_t{1} << 31);
    EXPECT_EQ((SecureInt(std::numeric_limits<std::int32_t>::min()) / SecureLong(-1)).Value(),
              std::int64_t{1} << 31);
}

TEST(SecureNumbers, FloatingResultsUseTheResultPrecision) {
    // A float result rounds its integer operand to float first.
    EXPECT_EQ((SecureLong((1 << 24) + 1) + 0.0f).Value(), 16777216.0f);
    EXPECT_EQ((SecureFloat(1.0f) * 16777217).Value(), 16777216.0f);
    // The result is the widened float, about 0.10000000149, and not the double nearest to 0.1.
    EXPECT_EQ((SecureFloat(0.1f) + SecureDouble(0.0)).Value(), static_cast<double>(0.1f));
    EXPECT_EQ((SecureLong((1 << 24) + 1) + 0.0).Value(), 16777217.0);
    // 5.5 = 2 * 2 + 1.5. As with std::fmod, the remainder has the dividend's sign, so -5.5 gives
    // -1.5 below.
    EXPECT_EQ((SecureFloat(5.5f) % 2).Value(), 1.5f);
    EXPECT_EQ((SecureDouble(-5.5) % SecureDouble(2)).Value(), -1.5);
    // A finite number is its own remainder for an infinite divisor, while a zero divisor gives
    // NaN.
    EXPECT_EQ((SecureDouble(7.0) % std::numeric_limits<double>::infinity()).Value(), 7.0);
    EXPECT_TRUE(std::isnan((SecureDouble(1.0) % 0.0).Value()));
    // Floating division by zero follows IEEE and gives an infinity with the matching sign, where
    // the integer operators give 0.
    EXPECT_EQ((SecureDouble(1.0) / 0).Value(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((SecureFloat(-1.0f) / SecureInt(0)).Value(), -std::numeric_limits<float>::infinity());
}

TEST(SecureNumbers, ComparisonsInTheWiderType) {
    EXPECT_TRUE(SecureInt(3) == SecureLong(3));
    EXPECT_TRUE(SecureInt(16777217) == 16777216.0f);  // both as float
    // As doubles both numbers are exact, so the same pair that is equal as floats differs here.
    EXPECT_FALSE(SecureInt(16777217) == 16777216.0);
    EXPECT_TRUE(2 < SecureDouble(2.5) && SecureDouble(2.5) <= 2.5 && SecureLong(-1) >= SecureInt(-1));
    EXPECT_TRUE(SecureInt(-1) > -2L && SecureFloat(1.0f) != SecureInt(2));
    const SecureDouble nan = std::numeric_limits<double>::quiet_NaN();
    // With NaN each ordering test is false and only != is true. None of these operators can
    // therefore be written as the negation of its opposite, such as >= as not <.
    EXPECT_FALSE(nan == nan || nan < 1 || nan > 1 || nan <= nan || nan >= 1.0f);
    EXPECT_TRUE(nan != nan);
}

TEST(SecureNumbers, IncrementAndDecrement) {
    SecureInt x = 5;
    // The postfix form returns the old value while x already holds the new one; the prefix form
    // below returns the new value.
    EXPECT_EQ((x++).Value(), 5);
    EXPECT_EQ(x.Value(), 6);
    EXPECT_EQ((--x).Value(), 5);
    EXPECT_EQ((x--).Value(), 5);
    EXPECT_EQ(x.Value(), 4);
    EXPECT_EQ((++x).Value(), 5);
    SecureInt top = std::numeric_limits<std::int32_t>::max();
    // Steps wrap like the + operator: the largest int goes to the smallest.
    ++top;
    EXPECT_EQ(top.Value(), std::numeric_limits<std::int32_t>::min());
    SecureLong bottom = SecureLong::MinValue();
    bottom--;
    EXPECT_EQ(bottom.Value(), std::numeric_limits<std::int64_t>::max());
    SecureFloat f = 0.5f;
    ++f;
    EXPECT_EQ(f.Value(), 1.5f);
    SecureDouble d;
    // d was never written, so the step starts from zero.
    d--;
    EXPECT_EQ(d.Value(), -1.0);
}

TEST(SecureValues, HashesFoldTheDecodedValue) {
    // The bits of positive infinity as a float. The double constant below is the upper half of
    // 0x7FF0000000000000 combined by XOR with its zero lower half.
    constexpr std::int32_t kInfFloat = 0x7F800000;
    constexpr std::int32_t kInfDoubleFolded = 0x7FF00000;
    EXPECT_EQ(SecureBool(true).GetHashCode(), 1);
    EXPECT_EQ(SecureBool().GetHashCode(), 0);
    EXPECT_EQ(SecureInt(-42).GetHashCode(), -42);
    // The two 32-bit halves are combined by XOR: 5 ^ 3 = 6. For -1 both halves are equal and
    // cancel to 0.
    EXPECT_EQ(SecureLong(0x0000000500000003).GetHashCode(), 6);
    EXPECT_EQ(SecureLong(-1).GetHashCode(), 0);
    EXPECT_EQ(SecureFloat(1.0f).GetHashCode(), 0x3F800000);
    // -0.0f equals 0.0f and so has to hash alike; its raw bits would give 0x80000000.
    EXPECT_EQ(SecureFloat(-0.0f).GetHashCode(), 0);
    // NaNs of either sign share one hash, which matches Equals, where NaN equals NaN. That it is
    // also the hash of infinity is only a collision.
    EXPECT_EQ(SecureFloat(std::numeric_limits<float>::quiet_NaN()).GetHashCode(), kInfFloat);
    EXPECT_EQ(SecureFloat(-std::numeric_limits<float>::quiet_NaN()).GetHashCode(), kInfFloat);
    EXPECT_EQ(SecureFloat(std::numeric_limits<float>::infinity()).GetHashCode(), kInfFloat);
    EXPECT_EQ(SecureDouble(-0.0).GetHashCode(), SecureDouble(0.0).GetHashCode());
    EXPECT_EQ(SecureDouble(0.0).GetHashCode(), 0);
    // 1.0 has the bits 0x3FF0000000000000, and the lower half adds nothing.
    EXPECT_EQ(SecureDouble(1.0).GetHashCode(), 0x3FF00000);
    EXPECT_EQ(SecureDouble(std::bit_cast<double>(0x7FF8000000000001ull)).GetHashCode(), kInfDoubleFolded);
    EXPECT_EQ(SecureDouble(std::numeric_limits<double>::infinity()).GetHashCode(), kInfDoubleFolded);
    EXPECT_EQ(SecureSuit(Suit::Pike).GetHashCode(), 3);
    // Only the relation is tested: equal texts hash alike however they were built. The number
    // itself is left open.
    EXPECT_EQ(SecureString("abc").GetHashCode(), SecureString(std::string("ab") + "c").GetHashCode());
    EXPECT_NE(SecureString("abc").GetHashCode(), SecureString("abd").GetHashCode());
}

TEST(SecureValues, TextForms) {
    EXPECT_EQ(SecureBool(true).ToString(), "True");
    EXPECT_EQ(SecureBool(false).ToString(), "False");
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have type long.
    EXPECT_EQ(SecureInt(-2147483647 - 1).ToString(), "-2147483648");
    EXPECT_EQ(SecureLong::MinValue().ToString(), "-9223372036854775808");
    // Prints the shortest text that gives the same float back, although the stored form is the
    // wider double.
    EXPECT_EQ(SecureFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(SecureDouble(0.1).ToString(), "0.1");
    // The exponent has a sign and at least two digits.
    EXPECT_EQ(SecureDouble(-2.5e-8).ToString(), "-2.5e-08");
    EXPECT_EQ(SecureDouble(std::numeric_limits<double>::quiet_NaN()).ToString(), "NaN");
    EXPECT_EQ(SecureFloat(-std::numeric_limits<float>::infinity()).ToString(), "-Infinity");
    EXPECT_EQ(SecureSuit(Suit::Clover).ToString(), "Clover");
    EXPECT_EQ(SecureSuit(SecureSuit::IntToEnum(9)).ToString(), "9");
    EXPECT_EQ(Sec::SecureEnum<Plain>(Plain::One).ToString(), "1");  // no names known
    EXPECT_EQ(SecureString("as is").ToString(), "as is");
}

TEST(SecureValues, EqualsTakesOnlyThePlainType) {
    EXPECT_TRUE(SecureInt(3).Equals(3));
    // The type has to match exactly before the value counts, so a long 3 is refused here while the
    // == operator would widen and accept it.
    EXPECT_FALSE(SecureInt(3).Equals(3L));
    // A scrambled value is refused too; two of them are compared with == instead.
    EXPECT_FALSE(SecureInt(3).Equals(SecureInt(3)));
    EXPECT_TRUE(SecureInt(3) == SecureInt(3));
    EXPECT_TRUE(SecureLong(3).Equals(std::int64_t{3}));
    EXPECT_FALSE(SecureFloat(1.0f).Equals(1.0));
    // Here NaN equals NaN, in contrast to the == operator.
    EXPECT_TRUE(SecureDouble(std::numeric_limits<double>::quiet_NaN())
                    .Equals(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(SecureDouble(-0.0).Equals(0.0));
    EXPECT_TRUE(SecureBool(true).Equals(true));
    EXPECT_FALSE(SecureBool(true).Equals(1));
    EXPECT_TRUE(SecureSuit(Suit::Tile).Equals(Suit::Tile));
    // The member's number is not enough; the argument must have the enum type.
    EXPECT_FALSE(SecureSuit(Suit::Tile).Equals(2));
    EXPECT_TRUE(SecureString("x").Equals(std::string("x")));
    EXPECT_TRUE(SecureString("x").Equals("x"));
    EXPECT_FALSE(SecureString("x").Equals(SecureString("x")));
    EXPECT_FALSE(SecureString("x").Equals(std::any()));
}

TEST(SecureValues, CompareToOrdersAndRejectsOtherTypes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN equals itself and sorts below everything, even negative infinity. That makes CompareTo a
    // complete order, which the < operator is not for NaN.
    EXPECT_EQ(SecureDouble(nan).CompareTo(SecureDouble(nan)), 0);
    EXPECT_EQ(SecureDouble(nan).CompareTo(SecureDouble(-std::numeric_limits<double>::infinity())), -1);
    EXPECT_EQ(SecureDouble(1.0).CompareTo(SecureDouble(nan)), 1);
    EXPECT_EQ(SecureInt(-5).CompareTo(SecureInt(7)), -1);
    EXPECT_EQ(SecureLong(7).CompareTo(std::any(SecureLong(7))), 0);
    EXPECT_EQ(SecureBool(false).CompareTo(SecureBool(true)), -1);
    EXPECT_EQ(SecureBool(true).CompareTo(std::any(SecureBool(false))), 1);
    EXPECT_EQ(SecureString("b").CompareTo(SecureString("a")), 1);
    // 'B' is 0x42 and 'a' is 0x61, so capitals sort before small letters.
    EXPECT_EQ(SecureString("B").CompareTo(SecureString("a")), -1);  // ordinal
    // An absent string sorts before the empty one.
    EXPECT_EQ(SecureString("").CompareTo(SecureString()), 1);
    // The reverse of Equals: CompareTo wants the same scrambled type and refuses the plain value.
    EXPECT_THROW(SecureDouble(1.0).CompareTo(2.0), Sec::TypeMismatchError);
    EXPECT_THROW(SecureInt(1).CompareTo(std::any(SecureLong(1))), Sec::TypeMismatchError);
    EXPECT_THROW(SecureBool().CompareTo(true), Sec::TypeMismatchError);
    // An empty std::any counts as a missing argument, which is a different error from a wrong
    // type.
    EXPECT_THROW(SecureFloat(1.0f).CompareTo(std::any()), Sec::ArgumentNullError);
    EXPECT_THROW(SecureString("a").CompareTo(std::string("a")), Sec::TypeMismatchError);
}

TEST(SecureBoolAndEnum, EqualityOperators) {
    EXPECT_TRUE(SecureBool(true) == SecureBool(true));
    // A never-written bool reads as false, so it differs from true and equals false.
    EXPECT_TRUE(SecureBool() != true);
    EXPECT_TRUE(false == SecureBool());
    EXPECT_FALSE(!SecureBool(true));
    EXPECT_TRUE(SecureSuit(Suit::Pike) == Suit::Pike);
    EXPECT_TRUE(Suit::Heart == SecureSuit());
    EXPECT_TRUE(SecureSuit(Suit::Pike) != SecureSuit(Suit::Tile));
}

TEST(SecureString, AbsentDiffersFromEmpty) {
    const SecureString absent;
    EXPECT_TRUE(absent == SecureString());
    EXPECT_TRUE(absent != SecureString::Empty());
    EXPECT_TRUE(absent != "");
    // Concatenation treats an absent operand as empty text, so the sum of two absent strings is
    // present and empty.
    EXPECT_EQ((absent + absent).Value(), "");
    EXPECT_EQ(SecureString::Empty().Length(), 0);
    // Members that need the text raise NullValueError when it is absent; ==, != and + above accept
    // it.
    EXPECT_THROW(absent.Length(), Sec::NullValueError);
    EXPECT_THROW(absent[0], Sec::NullValueError);
    EXPECT_THROW(absent.Contains("a"), Sec::NullValueError);
    EXPECT_THROW(absent.StartsWith("a"), Sec::NullValueError);
    // The string being called must hold text, even though an absent argument can be ordered, as in
    // the CompareTo test.
    EXPECT_THROW(absent.CompareTo(SecureString("a")), Sec::NullValueError);
    EXPECT_THROW(absent.Equals(std::string()), Sec::NullValueError);
    EXPECT_THROW(absent.GetHashCode(), Sec::NullValueError);
    EXPECT_THROW(absent.ToString(), Sec::NullValueError);
    SecureString s = "set";
    // Writing no value removes the buffer, so the string is absent again, not empty.
    s.Value(std::nullopt);
    EXPECT_EQ(s.RawData(), std::nullopt);
}

TEST(SecureString, TextOperations) {
    const SecureString s = "Solitaire";
    EXPECT_EQ(s.Length(), 9);
    EXPECT_EQ(s[0], 'S');
    EXPECT_EQ(s[8], 'e');
    // The length is 9, so 8 is the last valid index. A negative index is refused as well and does
    // not count from the end.
    EXPECT_THROW(s[9], std::out_of_range);
    EXPECT_THROW(s[-1], std::out_of_range);
    // Each text contains the empty text, and the search respects case.
    EXPECT_TRUE(s.Contains("tai") && s.Contains("") && !s.Contains("Tai"));
    EXPECT_TRUE(s.StartsWith("Sol") && !s.StartsWith("sol"));
    // An absent argument is the caller's error and gets ArgumentNullError; an absent string itself
    // raises NullValueError.
    EXPECT_THROW(s.Contains(std::nullopt), Sec::ArgumentNullError);
    EXPECT_THROW(s.StartsWith(std::nullopt), Sec::ArgumentNullError);
    EXPECT_TRUE(s == "Solitaire" && "Solitaire" == s && s != std::string("solitaire"));
    // The plain operand is compared as given and not turned into ASCII first, so the same literal
    // no longer matches once it has been stored.
    EXPECT_TRUE(SecureString("caf\xc3\xa9") != "caf\xc3\xa9");  // stored as "caf?"
}

TEST(SecureString, ConcatenationTakesTheOperandsText) {
    const SecureString a = "a";
    EXPECT_EQ((a + SecureString("b")).Value(), "ab");
    // The sum is stored like any other text, so the two-byte character ends as one '?'.
    EXPECT_EQ((a + "\xc3\xa9").Value(), "a?");
    EXPECT_EQ(("x" + a).Value(), "xa");
    // The absent operand adds nothing, and the other text stays as it is.
    EXPECT_EQ((std::string("y") + SecureString()).Value(), "y");
    // A scrambled operand is decoded and adds its text form, the same as its ToString gives: -3
    // here, True for a bool below.
    EXPECT_EQ((a + SecureInt(-3)).Value(), "a-3");
    EXPECT_EQ((a + SecureLong::MaxValue()).Value(), "a9223372036854775807");
    EXPECT_EQ((a + SecureDouble(0.25)).Value(), "a0.25");
    EXPECT_EQ((a + SecureBool(true)).Value(), "aTrue");
    EXPECT_EQ((a + 7).Value(), "a7");
    EXPECT_EQ((a + 8L).Value(), "a8");
    EXPECT_EQ((a + 0.1f).Value(), "a0.1");  // the float's own shortest text, not the widened double's
    // A large double switches to exponent form, as this is shorter than writing out 22 digits.
    EXPECT_EQ((a + 1e21).Value(), "a1e+21");
}

}  // namespace
