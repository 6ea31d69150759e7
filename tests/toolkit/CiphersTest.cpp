#include <gtest/gtest.h>

#include "tests/toolkit/StoreFixture.h"
#include "toolkit/EncryptString.h"
#include "toolkit/EncryptionHelper.h"
#include "toolkit/TextEncoding.h"

namespace {

using Ciphers = StoreFixture;

TEST_F(Ciphers, StringCipherMatchesDesCbcOverUtf16) {
    // Reference: openssl enc -des-cbc, key = iv = "c4rdD3ck", over the UTF-16LE bytes of "123".
    EXPECT_EQ(EncryptString::Encrypt("123"), "4TH05JFFHvs=");
    EXPECT_EQ(EncryptString::Decrypt("4TH05JFFHvs="), "123");
    for (const char* text : {"", "-9223372036854775808", "\xe1\xbb\x87 \xf0\x9f\x82\xa1"}) {
        EXPECT_EQ(EncryptString::Decrypt(EncryptString::Encrypt(text)), text);
    }
}

TEST_F(Ciphers, StringCipherFailuresAreQuiet) {
    EXPECT_EQ(EncryptString::Decrypt("not base64!"), "");
    EXPECT_EQ(EncryptString::Decrypt("abc"), "");
    EXPECT_EQ(EncryptString::Decrypt("AAAAAAAAAAA="), "");  // 8 bytes that do not decipher to padding
    // Without the key setting: Encrypt hands the text back, Decrypt gives nothing.
    engine::Settings none;
    engine::Settings::SetCurrent(&none);
    EXPECT_EQ(EncryptString::Encrypt("123"), "123");
    EXPECT_EQ(EncryptString::Decrypt("4TH05JFFHvs="), "");
    EXPECT_TRUE(log.Contains("string_cipher_key"));
}

TEST_F(Ciphers, PasswordCipherMatchesPbkdf2AndAes) {
    // Reference: PBKDF2-HMAC-SHA1(UTF-8 password, UTF-16LE salt, 1000) -> key; iv = key[0..16);
    // openssl enc -aes-256-cbc over the UTF-16LE bytes of "Hi ☃".
    const std::string salt = "Kl0nd1ke.S4lt#16";
    const auto bytes = EncryptionHelper::Encrypt("Hi \xe2\x98\x83", "p\xc3\xa4ssword", salt);
    ASSERT_TRUE(bytes);
    const std::string expected = "\xe3\x8d\xde\x70\x75\x33\xe7\x0e\x18\xda\x1b\xf3\xb7\xf4\x6b\x1e";
    EXPECT_EQ(*bytes, expected);
    EXPECT_EQ(EncryptionHelper::Decrypt(*bytes, "p\xc3\xa4ssword", salt), "Hi \xe2\x98\x83");
    EXPECT_EQ(EncryptionHelper::Decrypt(*bytes, "other", salt), "");
    EXPECT_EQ(EncryptionHelper::Decrypt("short", "p\xc3\xa4ssword", salt), "");
}

TEST(TextEncoding, Utf16AndBase64) {
    EXPECT_EQ(text_encoding::Utf8ToUtf16Le("A\xc3\xbe"), std::string("A\0\xfe\0", 4));
    EXPECT_EQ(text_encoding::Utf8ToUtf16Le("\xf0\x9f\x82\xa1"), "\x3c\xd8\xa1\xdc");  // surrogate pair
    EXPECT_EQ(text_encoding::Utf16LeToUtf8("\x3c\xd8\xa1\xdc"), "\xf0\x9f\x82\xa1");
    EXPECT_EQ(text_encoding::Utf8ToUtf16Le("\xff"), "\xfd\xff");  // broken input -> U+FFFD
    EXPECT_EQ(text_encoding::Utf16LeToUtf8(std::string("A\0B", 3)), "A\xef\xbf\xbd");
    EXPECT_EQ(text_encoding::Utf16LeToUtf8(std::string("\x00\xd8", 2)), "\xef\xbf\xbd");  // lone surrogate
    for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        EXPECT_EQ(text_encoding::Base64Decode(text_encoding::Base64Encode(s)), s);
    }
    EXPECT_EQ(text_encoding::Base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(text_encoding::Base64Decode("Zm9v\nYg=="), "foob");
    for (const char* bad : {"Zm9", "Zm=v", "Zm9v=Yg=", "Zm9$", "===="}) {
        EXPECT_EQ(text_encoding::Base64Decode(bad), std::nullopt) << bad;
    }
}

}  // namespace
