/*
 * Wraps OpenSSL's digest, cipher, random and Base64 calls so that callers deal in byte buffers.
 * Both AES entry points go through RunCipher, which owns the context, sizes the output and feeds
 * the input in order through Update. Failed digest, cipher and random calls end in
 * ThrowOpenSslError, while Base64Decode reports bad text as none.
 */
#include "crypto/OpenSsl.h"

#include <climits>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

#include "crypto/Errors.h"

namespace Net::Halvard::Core::Security::detail {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

// EVP takes int lengths: feed longer input in slices.
constexpr std::size_t kSlice = 1u << 30;

// used is the write offset into out and carries over from call to call. Nothing here grows out, so
// the caller must have left room for the input plus held-back bytes.
void Update(EVP_CIPHER_CTX* ctx, bool encrypt, ByteView in, Bytes& out, std::size_t& used) {
    while (!in.empty()) {
        const std::size_t n = in.size() < kSlice ? in.size() : kSlice;
        int written = 0;
        const int ok =
            encrypt ? EVP_EncryptUpdate(ctx, out.data() + used, &written, in.data(), static_cast<int>(n))
                    : EVP_DecryptUpdate(ctx, out.data() + used, &written, in.data(), static_cast<int>(n));
        if (ok != 1) ThrowOpenSslError("cipher update failed");
        used += static_cast<std::size_t>(written);
        in = in.subspan(n);
    }
}

Bytes RunCipher(const EVP_CIPHER* cipher, bool encrypt, ByteView key, ByteView iv, ByteView first,
                ByteView second) {
    CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) ThrowOpenSslError("cannot make a cipher context");
    // Only the pointers reach OpenSSL, which reads as many bytes as the cipher calls for, so both
    // lengths must be right before this point.
    if (EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        ThrowOpenSslError("cipher setup failed");
    }
    const auto block = static_cast<std::size_t>(EVP_CIPHER_CTX_get_block_size(ctx.get()));
    // Padding adds at most one block, so this leaves room to spare: parts of 20 and 12 bytes make
    // 32, encrypt to 48 and get a buffer of 64.
    Bytes out(first.size() + second.size() + 2 * block);
    std::size_t used = 0;
    try {
        // One context takes both parts as a single stream: a 20-byte first part leaves 4 bytes
        // waiting inside it for the second.
        Update(ctx.get(), encrypt, first, out, used);
        Update(ctx.get(), encrypt, second, out, used);
        int written = 0;
        // Encryption writes the padded last block here. Decryption checks the padding and releases
        // the last block without it.
        if (EVP_CipherFinal_ex(ctx.get(), out.data() + used, &written) != 1) ThrowOpenSslError("bad padding");
        used += static_cast<std::size_t>(written);
    } catch (...) {
        // On decryption out may already hold plaintext, so it is wiped before the error goes on.
        Cleanse(out);
        throw;
    }
    out.resize(used);
    return out;
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

void ThrowOpenSslError(const char* fallback) {
    const unsigned long code = ERR_peek_last_error();
    std::string text = fallback;
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text = buf;
    }
    ERR_clear_error();
    throw CryptographicError(text);
}

void ClearOpenSslErrors() {
    ERR_clear_error();
}

Bytes RandomBytes(std::size_t n) {
    Bytes out(n);
    // RAND_bytes takes an int, so the size is tested before the cast.
    if (n > INT_MAX || RAND_bytes(out.data(), static_cast<int>(n)) != 1) {
        ThrowOpenSslError("the random source failed");
    }
    return out;
}

void Cleanse(Bytes& bytes) {
    // OPENSSL_cleanse is a wipe the compiler will not drop, as it may a memset on a buffer about
    // to be freed. The vector keeps its length.
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

Bytes Digest(const EVP_MD* md, ByteView data) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex2(ctx.get(), md, nullptr) != 1) ThrowOpenSslError("digest setup failed");
    if (EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1) ThrowOpenSslError("digest failed");
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1) ThrowOpenSslError("digest failed");
    out.resize(len);
    return out;
}

Bytes AesCbcEncrypt(const EVP_CIPHER* cipher, ByteView key, ByteView iv, ByteView first, ByteView second) {
    return RunCipher(cipher, true, key, iv, first, second);
}

Bytes AesCbcDecrypt(const EVP_CIPHER* cipher, ByteView key, ByteView iv, ByteView data) {
    return RunCipher(cipher, false, key, iv, data, {});
}

std::string Base64Encode(ByteView bytes) {
    std::string out;
    std::size_t pos = 0;
    // EVP_EncodeBlock writes 4 characters for every 3 bytes and a terminating NUL.
    constexpr std::size_t kChunk = 3 * (1u << 20);
    // The extra byte takes the last NUL and is cut off at the end: 5 bytes give 4 * 2 + 1 = 9,
    // then 8 characters.
    out.resize(4 * ((bytes.size() + 2) / 3) + 1);
    while (pos < bytes.size()) {
        const std::size_t n = bytes.size() - pos < kChunk ? bytes.size() - pos : kChunk;
        // kChunk is a multiple of 3, so only the last chunk can be padded, and each later chunk
        // overwrites the NUL left by the one before.
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()) + pos / 3 * 4, bytes.data() + pos,
                        static_cast<int>(n));
        pos += n;
    }
    out.resize(out.size() - 1);
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        clean.push_back(ch);
    }
    if (clean.size() % 4 != 0 || clean.size() > INT_MAX) return std::nullopt;
    // At most two '=' count as padding; a third falls into the loop below and is refused.
    std::size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    for (std::size_t i = 0; i < clean.size() - pad; ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(clean[i]))) return std::nullopt;
    }
    Bytes out(clean.size() / 4 * 3);
    if (clean.empty()) return out;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3 bytes, and dropping 2 leaves
    // 0x41.
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Net::Halvard::Core::Security::detail
