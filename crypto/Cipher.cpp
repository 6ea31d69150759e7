/*
 * Encrypt hashes the payload and hands digest and payload to one cipher run as two parts; Decrypt
 * reverses the run, splits the result at byte 20 and hashes the rest again to compare. Both return
 * early for absent or empty data, before the key and IV are looked at.
 */
#include "crypto/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "crypto/Errors.h"
#include "crypto/OpenSsl.h"

namespace Net::Halvard::Core::Security {

namespace {

constexpr std::size_t kKeySize = 16;
constexpr std::size_t kIvSize = 16;
constexpr std::size_t kChecksumSize = 20;

void CheckKeyAndIv(const MaybeBytes& key, const MaybeBytes& iv) {
    if (!key || key->size() != kKeySize) throw ArgumentError("key");
    if (!iv || iv->size() != kIvSize) throw ArgumentError("iv");
}

}  // namespace

Bytes Cipher::GenerateKey() {
    return detail::RandomBytes(kKeySize);
}

Bytes Cipher::GenerateIv() {
    return detail::RandomBytes(kIvSize);
}

Bytes Cipher::Checksum(MaybeBytes data) {
    if (!data) throw ArgumentNullError("data");
    return detail::Digest(EVP_sha1(), *data);
}

std::optional<Bytes> Cipher::Encrypt(MaybeBytes data, MaybeBytes key, MaybeBytes iv) {
    if (!data) return std::nullopt;
    if (data->empty()) return Bytes();
    CheckKeyAndIv(key, iv);
    const Bytes sum = Checksum(data);
    // The digest goes first because Decrypt expects it in the first 20 bytes. A 10-byte payload
    // makes 30 bytes of plaintext, padded to 32.
    return detail::AesCbcEncrypt(EVP_aes_128_cbc(), *key, *iv, sum, *data);
}

std::optional<Bytes> Cipher::Decrypt(MaybeBytes data, MaybeBytes key, MaybeBytes iv) {
    if (!data) return std::nullopt;
    if (data->empty()) return Bytes();
    CheckKeyAndIv(key, iv);
    Bytes plain = detail::AesCbcDecrypt(EVP_aes_128_cbc(), *key, *iv, *data);
    // The split below needs at least 20 bytes, or subspan would start past the end.
    if (plain.size() < kChecksumSize) {
        detail::Cleanse(plain);
        throw CryptographicError("Verify package fail");
    }
    const ByteView payload = ByteView(plain).subspan(kChecksumSize);
    const Bytes sum = Checksum(payload);
    if (CRYPTO_memcmp(sum.data(), plain.data(), kChecksumSize) != 0) {
        detail::Cleanse(plain);
        throw CryptographicError("Verify package fail");
    }
    // Copied out before the wipe, since payload is only a view into plain.
    Bytes out(payload.begin(), payload.end());
    detail::Cleanse(plain);
    return out;
}

}  // namespace Net::Halvard::Core::Security
