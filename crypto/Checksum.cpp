/*
 * Computes HMAC-SHA1 and MD5 values through OpenSSL and writes digests as text. Bytes and text end
 * up in HashMd5, where empty input counts as no input; a file is streamed through its own digest
 * context instead, and an empty file still gets a digest. No state is kept between calls. OpenSSL
 * failures leave as CryptographicError, file failures as std::system_error.
 */
#include "crypto/Checksum.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "crypto/Errors.h"
#include "crypto/OpenSsl.h"

namespace Net::Halvard::Core::Security {

namespace {

// Empty counts as absent here, unlike in ToHexString, which turns an empty span into an empty
// string.
bool Missing(const MaybeBytes& b) {
    return !b || b->empty();
}

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

}  // namespace

std::optional<Bytes> Checksum::HmacSha1(MaybeBytes secret, MaybeBytes data) {
    if (Missing(secret) || Missing(data)) return std::nullopt;
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t len = 0;
    // The MAC's real length comes back in len: SHA-1 gives 20, so the 64-byte buffer is cut to 20
    // below.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, secret->data(), secret->size(), data->data(),
                   data->size(), out.data(), out.size(), &len)) {
        detail::ThrowOpenSslError("HMAC failed");
    }
    out.resize(len);
    return out;
}

bool Checksum::VerifyHmacSha1(MaybeBytes secret, MaybeBytes data, MaybeBytes signature) {
    const std::optional<Bytes> mac = HmacSha1(secret, data);
    if (!signature || !mac) return false;
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must match
    // before it is called.
    if (signature->size() != mac->size()) return false;
    return CRYPTO_memcmp(signature->data(), mac->data(), mac->size()) == 0;
}

std::optional<Bytes> Checksum::HashMd5(MaybeBytes data) {
    if (Missing(data)) return std::nullopt;
    return detail::Digest(EVP_md5(), *data);
}

std::optional<std::string> Checksum::HashMd5Data(MaybeBytes data) {
    const std::optional<Bytes> digest = HashMd5(data);
    if (!digest) return std::nullopt;
    return ToHexString(ByteView(*digest));
}

std::optional<std::string> Checksum::HashMd5String(std::optional<std::string_view> data) {
    if (!data || data->empty()) return std::nullopt;
    return HashMd5Data(detail::AsBytes(*data));
}

std::optional<std::string> Checksum::HashMd5File(std::optional<std::string_view> path) {
    if (!path || path->empty()) return std::nullopt;
    const std::filesystem::path file{std::string(*path)};
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // An error while looking up the path also ends as none; only a path that resolves to something
    // other than a directory goes on to fopen.
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return std::nullopt;

    const std::unique_ptr<std::FILE, FileClose> f(std::fopen(file.c_str(), "rb"));
    if (!f) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex2(ctx.get(), EVP_md5(), nullptr) != 1)
        detail::ThrowOpenSslError("digest setup failed");
    Bytes buf(64 * 1024);
    for (;;) {
        const std::size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        if (n > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), n) != 1)
            detail::ThrowOpenSslError("digest failed");
        // A short read means end of file or an error, and ferror tells them apart. A file of
        // exactly 65536 bytes fills the first read; the second returns 0 and ends the loop.
        if (n < buf.size()) {
            if (std::ferror(f.get()))
                throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());
            break;
        }
    }
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &len) != 1) detail::ThrowOpenSslError("digest failed");
    digest.resize(len);
    return ToHexString(ByteView(digest));
}

std::string Checksum::ToHexString(MaybeBytes data) {
    if (!data) throw ArgumentNullError("data");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data->size() * 2);
    for (const std::uint8_t b : *data) {
        // High four bits first: 0x4F gives '4', then 'f'.
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

}  // namespace Net::Halvard::Core::Security
