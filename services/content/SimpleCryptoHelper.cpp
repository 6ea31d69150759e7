/*
 * Encrypts and decrypts byte strings with a key derived from a password and a salt. Both public
 * calls go through one shared pass that derives the key, runs the cipher and reports failure,
 * which the callers see as an empty result. Nothing is kept between calls, so the same password
 * and salt must be given again to decrypt.
 */
#include "services/content/SimpleCryptoHelper.h"

#include <array>
#include <climits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "toolkit/TextEncoding.h"

namespace CoreGame {

namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};

// Key material that is wiped however the call ends.
struct KeyMaterial {
    std::array<unsigned char, kKeySize> key{};
    // A plain memset on a dying object may be optimised away; OPENSSL_cleanse is not.
    ~KeyMaterial() { OPENSSL_cleanse(key.data(), key.size()); }
};

bool Derive(std::string_view password, std::string_view salt, KeyMaterial& out) {
    // The salt is hashed as UTF-16LE, so "ab" gives the bytes 61 00 62 00. Another encoding would
    // derive another key, and records already stored would no longer decrypt.
    const std::string saltBytes = text_encoding::Utf8ToUtf16Le(salt);
    if (password.size() > INT_MAX || saltBytes.size() > INT_MAX) return false;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(saltBytes.data()),
                             static_cast<int>(saltBytes.size()), kIterations, EVP_sha1(),
                             static_cast<int>(out.key.size()), out.key.data()) == 1;
}

// One AES-256-CBC pass; false on any failure, with OpenSSL's queue left empty.
bool Run(bool encrypt, std::string_view in, std::string_view password, std::string_view salt, std::string& out) {
    out.clear();
    // Keeps the length casts below, and the size with its two spare blocks, within int.
    if (in.size() > INT_MAX - 2 * kIvSize) return false;
    KeyMaterial km;
    bool ok = Derive(password, salt, km);
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(ok ? EVP_CIPHER_CTX_new() : nullptr);
    // The IV is the restarted derivation's first 16 bytes, which are the key's first 16.
    ok = ok && ctx &&
         EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), km.key.data(), km.key.data(), encrypt ? 1 : 0,
                            nullptr) == 1;
    if (ok) {
        // Room for the padding block: 20 bytes get a 52-byte buffer, Update writes 16, Final
        // writes 16 more, and the text is cut to 32.
        out.resize(in.size() + 2 * kIvSize);
        auto* dst = reinterpret_cast<unsigned char*>(out.data());
        int n = 0;
        int tail = 0;
        ok = EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                              static_cast<int>(in.size())) == 1 &&
             EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) == 1;
        if (ok) {
            out.resize(static_cast<std::size_t>(n + tail));
        } else {
            // Update may already have written decrypted blocks before Final rejects the padding,
            // so they are wiped before the string is emptied.
            OPENSSL_cleanse(out.data(), out.size());
            out.clear();
        }
    }
    // Errors left in the queue would show up in a later, unrelated OpenSSL check on this thread.
    ERR_clear_error();
    return ok;
}

}  // namespace

std::string SimpleCryptoHelper::Encrypt(std::string_view dataToEncrypt, std::string_view password,
                                        std::string_view salt) {
    std::string out;
    Run(true, dataToEncrypt, password, salt, out);
    return out;
}

std::string SimpleCryptoHelper::Decrypt(std::string_view dataToDecrypt, std::string_view password,
                                        std::string_view salt) {
    std::string out;
    Run(false, dataToDecrypt, password, salt, out);
    return out;
}

}  // namespace CoreGame
