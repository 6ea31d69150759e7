/*
 * Turns an XML text of eight Base64 numbers into an OpenSSL RSA key pair. ReadXml works in stages:
 * ReadFields splits the text into views, ReadNumber decodes each into a BIGNUM, CheckConsistent
 * tests the numbers against each other, and OpenSSL builds the key from them. A refusal at any
 * stage goes through Malformed. The views point into the caller's text, which must stay alive
 * until the numbers are read.
 */
#include "crypto/RSAKey.h"

#include <array>
#include <memory>
#include <string>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/param_build.h>

#include "crypto/Errors.h"

namespace Net::Halvard::Core::Security {

namespace {

// Element names, in the order the key's parameters are pushed below.
enum Field { kN, kE, kP, kQ, kDp, kDq, kQinv, kD, kFieldCount };
// Indexed by Field, as kParams is. The enum and both arrays must change together, or a number
// would be pushed under another parameter's name.
constexpr std::array<std::string_view, kFieldCount> kNames = {"Modulus", "Exponent", "P",        "Q",
                                                              "DP",      "DQ",       "InverseQ", "D"};
constexpr std::array<const char*, kFieldCount> kParams = {OSSL_PKEY_PARAM_RSA_N,
                                                          OSSL_PKEY_PARAM_RSA_E,
                                                          OSSL_PKEY_PARAM_RSA_FACTOR1,
                                                          OSSL_PKEY_PARAM_RSA_FACTOR2,
                                                          OSSL_PKEY_PARAM_RSA_EXPONENT1,
                                                          OSSL_PKEY_PARAM_RSA_EXPONENT2,
                                                          OSSL_PKEY_PARAM_RSA_COEFFICIENT1,
                                                          OSSL_PKEY_PARAM_RSA_D};
// Limits on the modulus in bits. ReadNumber also uses kMaxBits / 8 = 2048 as the byte limit for
// each number.
constexpr int kMinBits = 512;
constexpr int kMaxBits = 16384;

struct BnFree {
    // Wipes the number before freeing it, since six of the eight are private.
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
using BnPtr = std::unique_ptr<BIGNUM, BnFree>;
struct BnCtxFree {
    void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
struct ParamBldFree {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};

// Empties OpenSSL's queue first, so that an error left by a failed call here does not turn up in a
// later ThrowOpenSslError.
[[noreturn]] void Malformed(const char* why) {
    detail::ClearOpenSslErrors();
    throw CryptographicError(std::string("malformed RSA key: ") + why);
}

// A strict reader of the one shape the key text has: a root element holding leaf elements with
// text, white space between elements, no attributes.
class XmlCursor {
  public:
    explicit XmlCursor(std::string_view text) : s_(text) {}

    void SkipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) {
            ++pos_;
        }
    }
    bool AtEnd() const { return pos_ == s_.size(); }
    // Moves on only after a full match; a failed try leaves the position alone, so the caller can
    // test for something else at the same place.
    bool Eat(std::string_view lit) {
        if (s_.substr(pos_, lit.size()) != lit) return false;
        pos_ += lit.size();
        return true;
    }
    // Takes letters only and may return an empty view, which matches no entry of kNames and so
    // ends as an unknown element.
    std::string_view Name() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() &&
               ((s_[pos_] >= 'A' && s_[pos_] <= 'Z') || (s_[pos_] >= 'a' && s_[pos_] <= 'z'))) {
            ++pos_;
        }
        return s_.substr(start, pos_ - start);
    }
    // Can also stop at the end of the text; the caller then fails to find "</" and refuses the
    // key.
    std::string_view TextUntilTag() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '<') ++pos_;
        return s_.substr(start, pos_ - start);
    }

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

std::array<std::string_view, kFieldCount> ReadFields(std::string_view xml) {
    std::array<std::string_view, kFieldCount> texts{};
    std::array<bool, kFieldCount> seen{};
    XmlCursor in(xml);
    in.SkipSpace();
    if (!in.Eat("<") || in.Name() != "RSAKeyValue" || !in.Eat(">")) Malformed("no key element");
    for (;;) {
        in.SkipSpace();
        // Tried before "<", which would match the same text and leave the slash in front of Name.
        if (in.Eat("</")) {
            if (in.Name() != "RSAKeyValue" || !in.Eat(">")) Malformed("bad closing tag");
            break;
        }
        if (!in.Eat("<")) Malformed("text outside an element");
        const std::string_view name = in.Name();
        std::size_t f = 0;
        while (f < kFieldCount && kNames[f] != name) ++f;
        if (f == kFieldCount) Malformed("unknown element");
        if (seen[f]) Malformed("repeated element");
        if (!in.Eat(">")) Malformed("bad tag");
        texts[f] = in.TextUntilTag();
        // The closing name must equal the opening one, and since the text stopped at the first
        // '<', a nested element fails here too.
        if (!in.Eat("</") || in.Name() != name || !in.Eat(">")) Malformed("unclosed element");
        seen[f] = true;
    }
    in.SkipSpace();
    if (!in.AtEnd()) Malformed("text after the key");
    // Elements may come in any order, so whether all eight are there is known only once the root
    // is closed.
    for (const bool s : seen) {
        if (!s) Malformed("missing element");
    }
    return texts;
}

BnPtr ReadNumber(std::string_view text) {
    std::optional<Bytes> bytes = detail::Base64Decode(text);
    // Blank content decodes to an empty buffer, not to none, hence the second test.
    if (!bytes || bytes->empty()) Malformed("bad Base64");
    // Goes by the buffer's length, so leading zero bytes count. It also keeps the cast to int
    // below in range.
    if (bytes->size() > kMaxBits / 8) {
        detail::Cleanse(*bytes);
        Malformed("number too long");
    }
    BnPtr n(BN_bin2bn(bytes->data(), static_cast<int>(bytes->size()), nullptr));
    // Wiped before n is tested, so the decoded copy is gone on both paths.
    detail::Cleanse(*bytes);
    if (!n) Malformed("out of memory");
    return n;
}

// The parts must describe one key: n = p q, e d = 1 modulo p - 1 and q - 1, dp and dq the
// reductions of d, q qinv = 1 modulo p. Primality is left to the key's maker.
void CheckConsistent(const std::array<BnPtr, kFieldCount>& v) {
    const int bits = BN_num_bits(v[kN].get());
    if (bits < kMinBits || bits > kMaxBits || !BN_is_odd(v[kN].get())) Malformed("bad modulus");
    if (!BN_is_odd(v[kE].get()) || BN_is_one(v[kE].get()) || BN_cmp(v[kE].get(), v[kN].get()) >= 0) {
        Malformed("bad exponent");
    }
    // Each private part must lie between 1 and n - 1 before any arithmetic is done with it.
    for (const Field f : {kP, kQ, kDp, kDq, kQinv, kD}) {
        if (BN_is_zero(v[f].get()) || BN_cmp(v[f].get(), v[kN].get()) >= 0) Malformed("bad private part");
    }
    // The temporaries will hold p - 1, q - 1 and remainders of d, hence the secure allocations.
    const std::unique_ptr<BN_CTX, BnCtxFree> ctx(BN_CTX_secure_new());
    BnPtr t(BN_secure_new()), p1(BN_secure_new()), q1(BN_secure_new());
    if (!ctx || !t || !p1 || !q1) Malformed("out of memory");
    // Each step runs only while ok holds, so a failed BN call and a failed equation end the same
    // way. p - 1 and q - 1 must not be zero because they serve as moduli below. In small numbers,
    // p = 11, q = 5, n = 55, e = 3 and d = 27 pass with dp = 27 mod 10 = 7, dq = 27 mod 4 = 3 and
    // qinv = 9, as 5 * 9 = 45 leaves 1 modulo 11.
    bool ok = BN_mul(t.get(), v[kP].get(), v[kQ].get(), ctx.get()) && BN_cmp(t.get(), v[kN].get()) == 0 &&
              BN_sub(p1.get(), v[kP].get(), BN_value_one()) &&
              BN_sub(q1.get(), v[kQ].get(), BN_value_one()) && !BN_is_zero(p1.get()) && !BN_is_zero(q1.get());
    ok = ok && BN_mod(t.get(), v[kD].get(), p1.get(), ctx.get()) && BN_cmp(t.get(), v[kDp].get()) == 0;
    ok = ok && BN_mod(t.get(), v[kD].get(), q1.get(), ctx.get()) && BN_cmp(t.get(), v[kDq].get()) == 0;
    ok = ok && BN_mod_mul(t.get(), v[kE].get(), v[kD].get(), p1.get(), ctx.get()) && BN_is_one(t.get());
    ok = ok && BN_mod_mul(t.get(), v[kE].get(), v[kD].get(), q1.get(), ctx.get()) && BN_is_one(t.get());
    ok = ok && BN_mod_mul(t.get(), v[kQ].get(), v[kQinv].get(), v[kP].get(), ctx.get()) && BN_is_one(t.get());
    if (!ok) Malformed("inconsistent parts");
}

}  // namespace

RSAKey::RSAKey(detail::PkeyPtr pkey) : pkey_(std::move(pkey)) {}

RSAKey RSAKey::ReadXml(std::string_view xml) {
    const std::array<std::string_view, kFieldCount> texts = ReadFields(xml);
    std::array<BnPtr, kFieldCount> values;
    for (std::size_t f = 0; f < kFieldCount; ++f) values[f] = ReadNumber(texts[f]);
    CheckConsistent(values);

    const std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> bld(OSSL_PARAM_BLD_new());
    if (!bld) Malformed("out of memory");
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (!OSSL_PARAM_BLD_push_BN(bld.get(), kParams[f], values[f].get())) Malformed("out of memory");
    }
    // The builder refers to the pushed numbers until this call, so values must outlive it.
    const std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld.get()));
    const detail::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    // A raw pointer because EVP_PKEY_fromdata fills it in; the PkeyPtr made on return takes
    // ownership.
    EVP_PKEY* pkey = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &pkey, EVP_PKEY_KEYPAIR, params.get()) != 1) {
        Malformed("not accepted");
    }
    return RSAKey(detail::PkeyPtr(pkey));
}

std::size_t RSAKey::Size() const {
    // For RSA this is the modulus length in bytes and so the length of a signature: 256 for a
    // 2048-bit key.
    return static_cast<std::size_t>(EVP_PKEY_get_size(pkey_.get()));
}

}  // namespace Net::Halvard::Core::Security
