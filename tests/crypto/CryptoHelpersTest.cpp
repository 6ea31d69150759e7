/*
 * Checks the MD5, SHA-1 and HMAC helpers, the AES package format and the ASCII reduction of text
 * against known answers and against each other. Most inputs are written as hex or text and turned
 * into bytes by small helpers; the Package fixture adds a fixed key and IV so that ciphertext can
 * be compared byte for byte. Much of the checking concerns the difference between absent, empty
 * and wrong input, which lead to no result, an empty result or an error depending on the call.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "crypto/Checksum.h"
#include "crypto/Cipher.h"
#include "crypto/Errors.h"
#include "crypto/PlainText.h"
#include "toolkit/Utf8.h"

namespace Sec = Net::Halvard::Core::Security;
using Sec::Bytes;
using Sec::ByteView;
using Sec::Cipher;
using Sec::MaybeBytes;

namespace {

// Reads two digits per byte: "00ab0f" gives 00, ab, 0f. A single digit left over at the end is
// ignored. The pair is copied into a std::string because std::stoi takes no string_view.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}
// The characters as they are, with no terminating zero.
Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
std::string HexOf(const Bytes& b) {
    return Sec::Checksum().ToHexString(ByteView(b));
}

// Known answers from the openssl command line (openssl dgst -md5 / -sha1 / -sha1 -hmac key).
TEST(Checksum, HmacSha1AndItsCheck) {
    Sec::Checksum c;
    const Bytes key = Text("key");
    const Bytes data = Text("The quick brown fox jumps over the lazy dog");
    const auto mac = c.HmacSha1(ByteView(key), ByteView(data));
    // Must stop the test if there is no HMAC, since mac is dereferenced from here on.
    ASSERT_TRUE(mac);
    EXPECT_EQ(HexOf(*mac), "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    EXPECT_TRUE(c.VerifyHmacSha1(ByteView(key), ByteView(data), ByteView(*mac)));

    Bytes changed = *mac;
    // Flips one bit in the last of the 20 bytes, so a comparison that ends early would be noticed.
    changed[19] ^= 1;
    EXPECT_FALSE(c.VerifyHmacSha1(ByteView(key), ByteView(data), ByteView(changed)));
    // The first 19 bytes are all correct; a signature that is merely a prefix must still be
    // refused.
    EXPECT_FALSE(c.VerifyHmacSha1(ByteView(key), ByteView(data), ByteView(*mac).first(19)));
    EXPECT_FALSE(c.VerifyHmacSha1(ByteView(key), ByteView(data), std::nullopt));

    // Empty or absent secret or data: no HMAC, and nothing verifies, not even an empty signature.
    EXPECT_EQ(c.HmacSha1(ByteView(), ByteView(data)), std::nullopt);
    EXPECT_EQ(c.HmacSha1(ByteView(key), std::nullopt), std::nullopt);
    EXPECT_FALSE(c.VerifyHmacSha1(ByteView(), ByteView(data), ByteView()));
    EXPECT_FALSE(c.VerifyHmacSha1(ByteView(key), ByteView(), ByteView()));
}

TEST(Checksum, Md5OfBytesAndText) {
    Sec::Checksum c;
    const Bytes abc = Text("abc");
    // HashMd5 gives the 16 raw bytes, while HashMd5Data gives the same digest as lower-case hex
    // text.
    EXPECT_EQ(c.HashMd5(ByteView(abc)), Hex("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(c.HashMd5Data(ByteView(abc)), "900150983cd24fb0d6963f7d28e17f72");
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, so \x9fe would be read as one escape.
    EXPECT_EQ(c.HashMd5String("Gr\xc3\xbc\xc3\x9f"
                              "e"),
              "49c5f675b49037b6044b803ac9d1a6d7");  // UTF-8 bytes
    // Empty bytes and empty text give no digest, unlike an empty file, which gets the MD5 of zero
    // bytes in the next test.
    EXPECT_EQ(c.HashMd5(ByteView()), std::nullopt);
    EXPECT_EQ(c.HashMd5Data(std::nullopt), std::nullopt);
    EXPECT_EQ(c.HashMd5String(""), std::nullopt);
    EXPECT_EQ(c.HashMd5String(std::nullopt), std::nullopt);
}

TEST(Checksum, Md5OfFiles) {
    Sec::Checksum c;
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("md5-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on file before it is
    // hashed.
    std::ofstream(dir / "abc") << "abc";
    std::ofstream(dir / "empty").flush();
    EXPECT_EQ(c.HashMd5File((dir / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(c.HashMd5File((dir / "empty").string()), "d41d8cd98f00b204e9800998ecf8427e");  // zero bytes
    // A path that leads to no file gives no digest; a file that exists but fails while being read
    // throws instead, so the two cases stay distinguishable.
    EXPECT_EQ(c.HashMd5File((dir / "missing").string()), std::nullopt);
    EXPECT_EQ(c.HashMd5File(dir.string()), std::nullopt);  // a folder is no file
    EXPECT_EQ(c.HashMd5File(std::nullopt), std::nullopt);
    // An existing file that cannot be read: reading address 0 of our own memory fails with EIO.
    EXPECT_THROW(c.HashMd5File("/proc/self/mem"), std::system_error);
    std::filesystem::remove_all(dir);
}

TEST(Checksum, HexText) {
    Sec::Checksum c;
    EXPECT_EQ(c.ToHexString(ByteView(Hex("00ab0f"))), "00ab0f");
    // Empty and absent differ here: an empty view is valid and gives empty text, an absent one
    // throws.
    EXPECT_EQ(c.ToHexString(ByteView()), "");
    EXPECT_THROW(c.ToHexString(std::nullopt), Sec::ArgumentNullError);
}

// With key and IV fixed, encryption gives the same bytes on each run, which is what allows
// comparison with output from openssl.
class Package : public ::testing::Test {
  protected:
    const Bytes key = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes iv = Hex("f0e1d2c3b4a5968778695a4b3c2d1e0f");

    std::optional<Bytes> Encrypt(const Bytes& data) {
        return Cipher::Encrypt(ByteView(data), ByteView(key), ByteView(iv));
    }
    std::optional<Bytes> Decrypt(const Bytes& data) {
        return Cipher::Decrypt(ByteView(data), ByteView(key), ByteView(iv));
    }
    // The message of the CryptographicError that decrypting data raises.
    std::string DecryptError(const Bytes& data) {
        // Catches CryptographicError alone; an exception of another type leaves the helper and
        // fails the test. The text "no error" stands for a decryption that went through.
        try {
            Decrypt(data);
        } catch (const Sec::CryptographicError& e) {
            return e.what();
        }
        return "no error";
    }
};

// Reference: (openssl dgst -sha1 -binary; payload) | openssl enc -aes-128-cbc -K key -iv iv.
TEST_F(Package, MatchesSha1ThenPayloadUnderAes128Cbc) {
    const Bytes twelve = Text("hello world!");
    const auto p12 = Encrypt(twelve);
    ASSERT_TRUE(p12);
    EXPECT_EQ(p12->size(), 48u);  // 20 + 12 fills two blocks: padding adds a third
    EXPECT_EQ(*p12, Hex("d89b6d1a492a1d87437578037f21804d6ca2b8b56cb56558dd2662e65613b090"
                        "cc6d74047e99cb1c27c634be46abbc82"));
    EXPECT_EQ(Decrypt(*p12), twelve);
    // 20 + 11 = 31 bytes leave room for a single byte of padding, so this package is 32 bytes, one
    // block shorter than the one above.
    const auto p11 = Encrypt(Text("hello world"));
    EXPECT_EQ(p11, Hex("495342e695fb798cf708e298becfe9d26970a7b067566d4e48d264156e0b828d"));
    EXPECT_EQ(Decrypt(*p11), Text("hello world"));
    // A package of the checksum alone (Encrypt never writes one) holds the empty payload.
    EXPECT_EQ(Decrypt(Hex("929149600c4b653332f05e801f7d44ea01574a1225904e0d9d800be8ca02fd58")), Bytes());
    // The checksum in front of the payload is plain SHA-1, 20 raw bytes, without any key.
    EXPECT_EQ(Cipher::Checksum(ByteView(Text("abc"))), Hex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_THROW(Cipher::Checksum(std::nullopt), Sec::ArgumentNullError);
}

TEST_F(Package, ArgumentsAreCheckedInOrder) {
    const Bytes data = Text("x");
    const Bytes k15(15), k16(16), i15(15);
    struct Case {
        MaybeBytes key, iv;
        const char* error;
    };
    // With key and IV both of the wrong length, the error names the key, so the key is checked
    // first.
    const Case cases[] = {
        {ByteView(k16), ByteView(i15), "iv"},        {ByteView(k15), ByteView(i15), "key"},
        {std::nullopt, ByteView(k16), "key"},        {ByteView(k16), std::nullopt, "iv"},
        {ByteView(Bytes(32)), ByteView(k16), "key"},
    };
    for (const Case& c : cases) {
        // Both directions must apply the same checks in the same order.
        for (const bool encrypt : {true, false}) {
            try {
                encrypt ? Cipher::Encrypt(ByteView(data), c.key, c.iv)
                        : Cipher::Decrypt(ByteView(data), c.key, c.iv);
                // Reached only when the call returned without throwing.
                ADD_FAILURE() << "no error, expected " << c.error;
            } catch (const Sec::ArgumentError& e) {
                // The message of an ArgumentError is exactly the name of the argument at fault.
                EXPECT_STREQ(e.what(), c.error);
            }
        }
    }
    // Absent data gives none and empty data empty bytes, before any check.
    EXPECT_EQ(Cipher::Encrypt(std::nullopt, std::nullopt, std::nullopt), std::nullopt);
    // The key is too short and the IV is absent, yet nothing is thrown: absent data returns before
    // either is looked at.
    EXPECT_EQ(Cipher::Decrypt(std::nullopt, ByteView(k15), std::nullopt), std::nullopt);
    EXPECT_EQ(Cipher::Encrypt(ByteView(), ByteView(k15), std::nullopt), Bytes());
    EXPECT_EQ(Cipher::Decrypt(ByteView(), std::nullopt, ByteView(i15)), Bytes());
}

TEST_F(Package, DamagedPackagesFail) {
    // Plaintext of 19 bytes (openssl enc of "nineteen bytes long"): shorter than the checksum.
    EXPECT_EQ(DecryptError(Hex("2a998e12e4477f694781751497e673af870f4876e9f04c1ff51506e88e48324a")),
              "Verify package fail");
    // Twenty zero bytes, then "payload": the checksum does not match.
    EXPECT_EQ(DecryptError(Hex("5580eaf48c486370ed5481c9d9b7afab439f9c07395012a52aa5e34e76df7846")),
              "Verify package fail");
    // Not a whole number of blocks: the cipher's own error.
    const std::string ragged = DecryptError(Bytes(33));
    EXPECT_NE(ragged, "Verify package fail");
    EXPECT_NE(ragged, "no error");

    const Bytes payload = Text("a payload of some forty-two bytes in all!!");
    // 20 + 42 = 62 bytes, padded to 64, so the package has four blocks.
    const Bytes good = *Encrypt(payload);
    // Steps of 7 hit bytes 0, 7, 14 and so on up to 63, which touches each of the four blocks and
    // the very last byte.
    for (std::size_t i = 0; i < good.size(); i += 7) {
        Bytes bad = good;
        bad[i] ^= 0x40;
        // Only the fact of an error is checked, not its text. Under CBC a change in byte 0 garbles
        // the first block and one bit of the second, which the checksum finds; a change in byte 63
        // garbles the block with the padding, so the cipher may object first.
        EXPECT_NE(DecryptError(bad), "no error") << "byte " << i;
    }
    const Bytes otherKey = Cipher::GenerateKey();
    // A wrong key usually spoils the padding; should the padding look valid by chance, the
    // checksum fails. Both end in the same error type.
    EXPECT_THROW(Cipher::Decrypt(ByteView(good), ByteView(otherKey), ByteView(iv)), Sec::CryptographicError);
}

TEST(Cipher, RandomKeysAndIvs) {
    const Bytes k1 = Cipher::GenerateKey(), k2 = Cipher::GenerateKey(), iv = Cipher::GenerateIv();
    EXPECT_EQ(k1.size(), 16u);
    EXPECT_EQ(iv.size(), 16u);
    // Two random 16-byte keys coincide with a chance of 1 in 2^128, so equality would mean that
    // the generator repeats itself.
    EXPECT_NE(k1, k2);
    EXPECT_NE(k1, Bytes(16));
    const Bytes data = Text("round trip");
    EXPECT_EQ(Cipher::Decrypt(*Cipher::Encrypt(ByteView(data), ByteView(k1), ByteView(iv)), ByteView(k1),
                              ByteView(iv)),
              data);
}

// Crypto keeps a UTF-8 check of its own; it must agree with the toolkit's strict decoder on every
// first and second byte, followed by bytes on both sides of the continuation range.
TEST(PlainText, AsciiOfAgreesWithTheStrictDecoder) {
    // 0x80 and 0xBF are the ends of the continuation range, 0x7F and 0xC0 its neighbours just
    // outside.
    const unsigned char tails[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0};
    // Builds the reference answer: a one-byte character is kept, a longer sequence becomes a
    // single '?', so c3 bc gives one '?' and not two. A byte that starts no valid sequence also
    // gives '?'.
    const auto expected = [](const std::string& in) {
        std::string out;
        const auto* p = reinterpret_cast<const unsigned char*>(in.data());
        const auto* end = p + in.size();
        while (p < end) {
            char32_t c = 0;
            const int len = Utf8::Decode(p, end, c);
            out.push_back(len == 1 ? static_cast<char>(c) : '?');
            // A failed decode moves on by one byte, so the loop always advances and the next byte
            // gets its own chance to start a character.
            p += len > 0 ? len : 1;
        }
        return out;
    };
    int mismatches = 0;
    for (int b0 = 0; b0 < 256; ++b0) {
        for (int b1 = 0; b1 < 256; ++b1) {
            for (const unsigned char b2 : tails) {
                for (const unsigned char b3 : tails) {
                    // Built from a list of chars, so zero bytes stay part of the text; a C string
                    // would end at the first one.
                    const std::string in = {static_cast<char>(b0), static_cast<char>(b1), static_cast<char>(b2),
                                            static_cast<char>(b3)};
                    // Tries each prefix of one to four bytes, which covers sequences broken off by
                    // the end of the text.
                    for (std::size_t n = 1; n <= in.size(); ++n) {
                        const std::string cut = in.substr(0, n);
                        // The counter goes up only on a mismatch, and just the first five are
                        // printed: the loops make 65536 * 25 * 4 = 6553600 comparisons, and a
                        // single wrong rule could flood the log. The total is checked after the
                        // loops.
                        if (Sec::detail::AsciiOf(cut) != expected(cut) && ++mismatches <= 5) {
                            ADD_FAILURE() << "bytes " << b0 << " " << b1 << " " << int(b2) << " " << int(b3)
                                          << " cut at " << n;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
