/*
 * Encrypts and decrypts text under a password and a salt. Both directions share one routine, which
 * derives the key afresh on each call and runs the cipher over the whole input in memory. The
 * public calls convert between UTF-8 and the enciphered UTF-16LE around it and log a failure with
 * OpenSSL's own reason.
 */
#include "toolkit/EncryptionHelper.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/store/StoreLog.h"
#include "toolkit/TextEncoding.h"

namespace EncryptionHelper {

namespace {

// Part of the format: with another count the key differs, and existing data can no longer be read.
constexpr int kRounds = 1000;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Takes the oldest queued error and empties the rest, so a leftover cannot turn up in a later
// message. It has to run right after the failed call.
std::string OpenSslError() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "unknown error";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

// Runs the cipher one way; none on any failure (bad padding included).
std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view password,
                               std::string_view salt) {
    // The salt enters the derivation as UTF-16LE while the password goes in as its bytes stand;
    // both directions must agree on this.
    const std::string saltBytes = text_encoding::Utf8ToUtf16Le(salt);
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltBytes.data()),
                          static_cast<int>(saltBytes.size()), kRounds, EVP_sha1(), sizeof key, key) != 1) {
        return std::nullopt;
    }
    // The derivation restarted gives the same first bytes: the IV is the key's first 16.
    const unsigned char* iv = key;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Room for the padding, which adds 1 to 16 bytes when encrypting.
    std::string out(input.size() + 32, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // Update writes the finished blocks and Final puts the last one behind them; when decrypting,
    // Final also checks the padding. The two characters "ab" are 4 bytes of UTF-16LE, so
    // encrypting them gives n = 0 and tail = 16.
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

std::optional<std::string> Encrypt(std::string_view text, std::string_view password, std::string_view salt) {
    std::optional<std::string> out = Run(true, text_encoding::Utf8ToUtf16Le(text), password, salt);
    if (!out) engine::StoreLog("EncryptionHelper: encryption failed: " + OpenSslError());
    return out;
}

// Empty text stands for failure here, so callers cannot tell it from a text that was itself empty.
std::string Decrypt(std::string_view bytes, std::string_view password, std::string_view salt) {
    std::optional<std::string> plain = Run(false, bytes, password, salt);
    if (!plain) {
        engine::StoreLog("EncryptionHelper: decryption failed: " + OpenSslError());
        return {};
    }
    return text_encoding::Utf16LeToUtf8(*plain);
}

}  // namespace EncryptionHelper
