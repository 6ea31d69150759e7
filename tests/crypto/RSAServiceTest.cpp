/*
 * Checks the RSA service by comparing its results with OpenSSL called directly on the same
 * generated key. One 1024-bit key and its XML text are made before the first test and shared by
 * the suite. Tests hand the service a function that returns key text, or name a key file in the
 * environment, and then sign, parse, scramble or encrypt. Hybrid opens the base class's package
 * methods to the tests. A package is an RSA-encrypted AES key, then an IV, then the AES body; the
 * last two tests take it apart with OpenSSL and damage it piece by piece.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "crypto/ByteProtect.h"
#include "crypto/Errors.h"
#include "crypto/RSAService.h"
#include "tests/crypto/TestKey.h"

namespace Sec = Net::Halvard::Core::Security;
using Sec::Bytes;
using Sec::ByteView;
using Sec::MaybeBytes;

namespace {

// Lets a unique_ptr free the digest context on each way out of the function, an exception
// included.
struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
// A failed ASSERT returns from the test at once; with this deleter the context is still freed
// then.
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};

// The private hybrid package, reached the way a derived service would.
struct Hybrid : Sec::RSAService {
    using RSAService::Decrypt;
    using RSAService::Encrypt;
    using RSAService::ProvideRSA;
    using RSAService::RSAService;
};

// The OpenSSL headers declare a global type that is also called RSA. Inside this unnamed namespace
// the fixture's name is found first; at global scope the two would clash.
class RSA : public ::testing::Test {
  protected:
    // Runs once for the whole suite, since generating an RSA key is slow. release() gives up the
    // smart pointer's ownership, so TearDownTestSuite has to free the key. Tests must treat both
    // statics as read-only, because later tests use the same objects.
    static void SetUpTestSuite() {
        key_ = testkey::Generate(1024).release();
        xml_ = new std::string(testkey::Xml(key_));
    }
    static void TearDownTestSuite() {
        EVP_PKEY_free(key_);
        delete xml_;
    }

    // The lambda holds its own copy of the text, so the service can ask for it after this function
    // has returned.
    static Hybrid Service(std::string text) {
        return Hybrid([text] { return text; });
    }

    // Reference signature straight from OpenSSL with the generated key.
    static Bytes ReferenceSignature(const Bytes& data) {
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        // With no padding chosen, OpenSSL signs with PKCS#1 v1.5 for an RSA key. The checks here
        // are EXPECT because a fatal ASSERT can only be used in a function that returns void.
        EXPECT_EQ(EVP_DigestSignInit_ex(ctx.get(), nullptr, "SHA256", nullptr, nullptr, key_, nullptr), 1);
        std::size_t len = 0;
        // With a null buffer the call only reports how much room the signature may need. The
        // second call writes it and sets len to the real length, which the resize then applies.
        EVP_DigestSign(ctx.get(), nullptr, &len, data.data(), data.size());
        Bytes sig(len);
        EXPECT_EQ(EVP_DigestSign(ctx.get(), sig.data(), &len, data.data(), data.size()), 1);
        sig.resize(len);
        return sig;
    }

    // Returns the message of the error that f raises, or "no error" if f returns. Exceptions
    // unrelated to CryptographicError pass through and fail the test.
    static std::string CryptoError(const std::function<void()>& f) {
        try {
            f();
        } catch (const Sec::CryptographicError& e) {
            return e.what();
        }
        return "no error";
    }

    static inline EVP_PKEY* key_ = nullptr;
    static inline std::string* xml_ = nullptr;
};

TEST_F(RSA, SignsSha256Pkcs1WithTheKeySetting) {
    Hybrid service = Service(*xml_);
    // The zero byte and 0xff would expose any detour through C strings or ASCII text.
    const Bytes data = {'d', 'e', 'a', 'l', 0, 0xff};
    const Bytes sig = service.CreateSignature(MaybeBytes(ByteView(data)));
    // A signature is as long as the modulus: 1024 / 8 = 128 bytes.
    EXPECT_EQ(sig.size(), 128u);
    EXPECT_EQ(sig, ReferenceSignature(data));
    EXPECT_EQ(service.CreateSignature(MaybeBytes(ByteView(data))), sig);  // deterministic padding

    // The text form signs the ASCII bytes ('?' for anything else) and gives Base64.
    const Bytes ascii = {'s', 'c', 'o', 'r', 'e', ' ', '?'};
    EXPECT_EQ(service.CreateSignature(std::optional<std::string_view>("score \xc3\xa9")),
              testkey::Base64(ReferenceSignature(ascii)));
    // The empty optionals are given a type to pick the overload; a bare std::nullopt would fit
    // both.
    EXPECT_THROW(service.CreateSignature(MaybeBytes()), Sec::ArgumentNullError);
    EXPECT_THROW(service.CreateSignature(std::optional<std::string_view>()), Sec::ArgumentNullError);
}

TEST_F(RSA, ReadsTheKeyFileNamedByTheEnvironment) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rsa-key-" + std::to_string(::getpid()) + ".xml");
    {
        // The inner braces close the stream, so the text is on disk before the service reads it.
        std::ofstream out(file);
        out << "\n  " << *xml_ << "\n";  // white space around the key is fine
    }
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ::setenv("GAME_RSA_KEY_FILE", file.c_str(), 1);
    Sec::RSAService service;
    const Bytes data = {1, 2, 3};
    EXPECT_EQ(service.CreateSignature(MaybeBytes(ByteView(data))), ReferenceSignature(data));
    std::filesystem::remove(file);
    // The same service object signed a moment ago. That it fails now shows that the file is read
    // again for each signature and no key is kept.
    EXPECT_NE(CryptoError([&] { service.CreateSignature(MaybeBytes(ByteView(data))); }), "no error");
    ::unsetenv("GAME_RSA_KEY_FILE");
    EXPECT_NE(CryptoError([&] { service.CreateSignature(MaybeBytes(ByteView(data))); }), "no error");
}

TEST_F(RSA, MalformedKeysAreRefusedWithoutQuotingThem) {
    // The parts stand in the order n, e, p, q, dp, dq, qinv, d, as in the tiny key below, so index
    // 7 is the private exponent.
    auto parts = testkey::Parts(key_);
    // Changes a fresh copy of the parts, so each case has exactly one fault.
    auto withPart = [&](std::size_t i, Bytes value) {
        auto p = parts;
        p[i] = std::move(value);
        return testkey::Xml(p);
    };
    const std::string modulus = testkey::Element("Modulus", testkey::Base64(parts[0]));
    const std::string xml = *xml_;
    const std::size_t at = xml.find(modulus);
    // The edits below need a valid position; std::string::erase and insert throw for npos.
    ASSERT_NE(at, std::string::npos);
    Bytes evenD = parts[7];
    // The numbers are big-endian, so back() is the lowest byte. A valid private exponent is odd,
    // and flipping its lowest bit makes it even.
    evenD.back() ^= 1;
    // The opening tag is nine characters long, so at + 9 is the first Base64 character, and at + 1
    // is the tag name behind the bracket.
    const std::string cases[] = {
        "",
        "not xml",
        xml.substr(0, xml.size() - 1),                                   // cut short
        std::string(xml).erase(at, modulus.size()),                      // an element missing
        std::string(xml).insert(at, modulus),                            // an element twice
        std::string(xml).insert(at, testkey::Element("Extra", "AQAB")),  // an unknown element
        xml + "<",                                                       // text after the key
        std::string(xml).insert(at + 9, "!"),                            // not Base64
        std::string(xml).replace(at + 1, 7, "Modulus a=\"1\""),          // attributes
        withPart(7, evenD),                                              // D does not match
        withPart(2, parts[3]),                                           // P replaced by Q
        withPart(0, Bytes(200, 0xff)),                                   // modulus not p q
        withPart(1, {1}),                                                // exponent 1
    };
    for (const std::string& text : cases) {
        Hybrid service = Service(text);
        const std::string error = CryptoError([&] { service.ProvideRSA(); });
        EXPECT_NE(error, "no error") << text;
        // Looks for the first 16 Base64 characters of the private exponent, which a message
        // quoting that element would contain.
        EXPECT_EQ(error.find(testkey::Base64(parts[7]).substr(0, 16)), std::string::npos);
    }
    // A consistent key below 512 bits is refused too: the textbook p = 61, q = 53, e = 17.
    const Bytes n = {0x0c, 0xa1}, e = {17}, p = {61}, q = {53}, dp = {53}, dq = {49}, qinv = {38},
                d = {0x0a, 0xc1};
    // The numbers fit together: n = 61 * 53 = 3233 = 0x0ca1, and d = 2753 = 0x0ac1 because 17 *
    // 2753 = 46801 = 15 * 3120 + 1 with 3120 = 60 * 52. Also 2753 mod 60 = 53, 2753 mod 52 = 49
    // and 53 * 38 = 33 * 61 + 1. Only the size is left as a reason to refuse it.
    Hybrid tiny = Service(testkey::Xml({n, e, p, q, dp, dq, qinv, d}));
    EXPECT_NE(CryptoError([&] { tiny.ProvideRSA(); }), "no error");
}

TEST_F(RSA, ScramblesBytesLikeByteProtect) {
    Hybrid service = Service("unused: no key is read for scrambling");
    const Bytes data = {0, 1, 2, 250};
    const Bytes enc = service.EncryptBytes(MaybeBytes(ByteView(data)));
    EXPECT_EQ(enc, Sec::ByteProtect::EncryptBytes(ByteView(data)));
    EXPECT_EQ(service.DecryptBytes(MaybeBytes(ByteView(enc))), data);
    EXPECT_THROW(service.EncryptBytes(std::nullopt), Sec::ArgumentNullError);
}

TEST_F(RSA, HybridPackageRoundTripsWithFreshKeys) {
    Hybrid service = Service(*xml_);
    const Sec::RSAKey rsa = service.ProvideRSA();
    ASSERT_EQ(rsa.Size(), 128u);
    // The lengths cover nothing, one byte short of a block, exactly one block, and two blocks and
    // a byte.
    for (const std::size_t n : {0u, 15u, 16u, 33u}) {
        const Bytes input(n, static_cast<std::uint8_t>(n));
        const Bytes a = Hybrid::Encrypt(rsa, ByteView(input));
        const Bytes b = Hybrid::Encrypt(rsa, ByteView(input));
        // RSA block, IV and padded body. For n = 15 the body is 16 bytes and the total 160; for n
        // = 16 the padding adds a whole block and the total is 176.
        EXPECT_EQ(a.size(), 128 + 16 + 16 * (n / 16 + 1));
        EXPECT_NE(a, b);
        EXPECT_EQ(Hybrid::Decrypt(rsa, ByteView(a)), input);
        EXPECT_EQ(Hybrid::Decrypt(rsa, ByteView(b)), input);
    }
    // The format, read with OpenSSL alone: RSA PKCS#1 v1.5 block, IV, AES-256-CBC body.
    const Bytes input = {'p', 'a', 'y'};
    const Bytes pkg = Hybrid::Encrypt(rsa, ByteView(input));
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key_, nullptr));
    ASSERT_EQ(EVP_PKEY_decrypt_init(ctx.get()), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING), 1);
    // The buffer has the full modulus size, which OpenSSL may ask for; len then comes back as the
    // 32 bytes of an AES-256 key.
    Bytes aesKey(128);
    std::size_t len = aesKey.size();
    ASSERT_EQ(EVP_PKEY_decrypt(ctx.get(), aesKey.data(), &len, pkg.data(), 128), 1);
    ASSERT_EQ(len, 32u);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    ASSERT_EQ(EVP_DecryptInit_ex2(c, EVP_aes_256_cbc(), aesKey.data(), pkg.data() + 128, nullptr), 1);
    // The body is 16 bytes, and OpenSSL wants room for the input plus one block while decrypting.
    Bytes plain(32);
    int n1 = 0, n2 = 0;
    EVP_DecryptUpdate(c, plain.data(), &n1, pkg.data() + 144, static_cast<int>(pkg.size() - 144));
    // The last block is held back until this call, which checks and strips the padding, so the
    // three bytes arrive here and n1 only gives the offset.
    EXPECT_EQ(EVP_DecryptFinal_ex(c, plain.data() + n1, &n2), 1);
    EVP_CIPHER_CTX_free(c);
    plain.resize(static_cast<std::size_t>(n1 + n2));
    EXPECT_EQ(plain, input);
}

TEST_F(RSA, HybridDecryptDoesNotTellABadKeyBlockApart) {
    Hybrid service = Service(*xml_);
    const Sec::RSAKey rsa = service.ProvideRSA();
    const Bytes input;  // one block of padding only
    const Bytes pkg = Hybrid::Encrypt(rsa, ByteView(input));

    // A padding failure: flipping the IV's last byte by 16 turns the pad byte 16 into 0.
    Bytes badPadding = pkg;
    badPadding[128 + 15] ^= 16;
    const std::string paddingError = CryptoError([&] { Hybrid::Decrypt(rsa, ByteView(badPadding)); });
    // The loop below compares with this message, so it must be a real one.
    ASSERT_NE(paddingError, "no error");

    // A key block that does not decrypt goes on with a random key: it fails like the padding
    // failure (or, rarely, gives garbage), never with an error of its own.
    for (int i = 0; i < 16; ++i) {
        Bytes bad = pkg;
        // The offsets run from 0 to 120 in steps of 8, all inside the 128-byte RSA block.
        bad[i * 8] ^= 0x01;
        try {
            // A random key yields valid padding about once in 256 tries. The garbage would equal
            // the empty input only if all sixteen bytes decoded to 16.
            EXPECT_NE(Hybrid::Decrypt(rsa, ByteView(bad)), input);
        } catch (const Sec::CryptographicError& e) {
            EXPECT_EQ(e.what(), paddingError);
        }
    }

    // 143 bytes cannot hold the key block and the IV, which is an argument error. With 144 bytes
    // both are there but the body is empty, and that counts as a cryptographic error in the last
    // check.
    EXPECT_THROW(Hybrid::Decrypt(rsa, ByteView(pkg).first(128 + 15)), Sec::ArgumentError);
    EXPECT_THROW(Hybrid::Decrypt(rsa, std::nullopt), Sec::ArgumentNullError);
    EXPECT_THROW(Hybrid::Encrypt(rsa, std::nullopt), Sec::ArgumentNullError);
    EXPECT_NE(CryptoError([&] { Hybrid::Decrypt(rsa, ByteView(pkg).first(128 + 16)); }), "no error");
}

}  // namespace
