/*
 * Signs data with the service's RSA private key, and builds and opens hybrid packages in which RSA
 * carries an AES key and AES carries the payload. Signing loads the key through setting_ on each
 * call, while Encrypt and Decrypt are static and work with the RSAKey their caller passes. The two
 * must agree on the package layout, since Decrypt finds the parts from the key size alone.
 * EncryptBytes and DecryptBytes use no RSA key and go straight to ByteProtect.
 */
#include "crypto/RSAService.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "crypto/ByteProtect.h"
#include "crypto/Errors.h"
#include "crypto/PlainText.h"

namespace Net::Halvard::Core::Security {

namespace {

// Must match EVP_aes_256_cbc below: a 32-byte key and an IV of one 16-byte AES block.
constexpr std::size_t kAesKeySize = 32;
constexpr std::size_t kIvSize = 16;
constexpr const char* kKeyFileVariable = "GAME_RSA_KEY_FILE";

struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

std::string ReadKeyFile() {
    const char* path = std::getenv(kKeyFileVariable);
    // An empty variable counts as unset.
    if (!path || !*path)
        throw CryptographicError(std::string("the RSA key setting ") + kKeyFileVariable + " is not set");
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit and stops here; a file that opens but holds
    // nothing reaches the next check.
    if (!in.good() && !in.eof()) throw CryptographicError("cannot read the RSA key file");
    if (text.empty()) throw CryptographicError("the RSA key file is missing or empty");
    return text;
}

detail::PkeyCtxPtr KeyContext(const RSAKey& rsa) {
    detail::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, rsa.get(), nullptr));
    if (!ctx) detail::ThrowOpenSslError("cannot make an RSA context");
    return ctx;
}

}  // namespace

RSAService::RSAService() : setting_(ReadKeyFile) {}

RSAService::RSAService(KeySetting setting) : setting_(std::move(setting)) {}

// Calls setting_ outside the try, as there is no text to wipe if it throws. Once the text exists,
// it is wiped both when parsing succeeds and when ReadXml throws. An empty KeySetting ends in
// std::bad_function_call.
RSAKey RSAService::ProvideRSACryptoServiceProvider() const {
    std::string text = setting_();
    try {
        RSAKey key = RSAKey::ReadXml(text);
        OPENSSL_cleanse(text.data(), text.size());
        return key;
    } catch (...) {
        OPENSSL_cleanse(text.data(), text.size());
        throw;
    }
}

RSAKey RSAService::ProvideRSA() const {
    return ProvideRSACryptoServiceProvider();
}

Bytes RSAService::CreateSignature(MaybeBytes data) {
    // Checked before the key is loaded, so absent data never touches the setting.
    if (!data) throw ArgumentNullError("data");
    const RSAKey key = ProvideRSACryptoServiceProvider();
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;  // owned by ctx
    // The order matters: the init call fills pctx, which the padding call then uses, and || stops
    // at the first failure.
    if (!ctx ||
        EVP_DigestSignInit_ex(ctx.get(), &pctx, "SHA256", nullptr, nullptr, key.get(), nullptr) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1) {
        detail::ThrowOpenSslError("signature setup failed");
    }
    std::size_t len = 0;
    // With a null output this only reports the room needed, 256 bytes for a 2048-bit key; the
    // second call signs.
    if (EVP_DigestSign(ctx.get(), nullptr, &len, data->data(), data->size()) != 1) {
        detail::ThrowOpenSslError("signature failed");
    }
    Bytes sig(len);
    if (EVP_DigestSign(ctx.get(), sig.data(), &len, data->data(), data->size()) != 1) {
        detail::ThrowOpenSslError("signature failed");
    }
    sig.resize(len);
    return sig;
}

std::string RSAService::CreateSignature(std::optional<std::string_view> data) {
    if (!data) throw ArgumentNullError("data");
    const std::string ascii = detail::AsciiOf(*data);
    // The MaybeBytes wrapper selects the byte overload. A 256-byte signature becomes 344 Base64
    // characters.
    return detail::Base64Encode(CreateSignature(MaybeBytes(detail::AsBytes(ascii))));
}

Bytes RSAService::EncryptBytes(MaybeBytes source) {
    return ByteProtect::EncryptBytes(source);
}

Bytes RSAService::DecryptBytes(MaybeBytes source) {
    return ByteProtect::DecryptBytes(source);
}

// With a 2048-bit key, a 20-byte input gives 256 + 16 + 32 = 304 bytes, as the padding fills the
// last AES block. PKCS#1 v1.5 needs 11 bytes besides the 32-byte key, so the modulus must have at
// least 43 bytes.
Bytes RSAService::Encrypt(const RSAKey& rsa, MaybeBytes input) {
    if (!input) throw ArgumentNullError("input");
    Bytes key = detail::RandomBytes(kAesKeySize);
    const Bytes iv = detail::RandomBytes(kIvSize);
    const detail::PkeyCtxPtr ctx = KeyContext(rsa);
    std::size_t len = 0;
    if (EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &len, key.data(), key.size()) != 1) {
        // The throw below leaves the function, so the AES key is wiped first.
        detail::Cleanse(key);
        detail::ThrowOpenSslError("RSA encryption setup failed");
    }
    Bytes out(len);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &len, key.data(), key.size()) != 1) {
        detail::Cleanse(key);
        detail::ThrowOpenSslError("RSA encryption failed");
    }
    out.resize(len);
    Bytes body;
    try {
        body = detail::AesCbcEncrypt(EVP_aes_256_cbc(), key, iv, *input);
    } catch (...) {
        detail::Cleanse(key);
        throw;
    }
    detail::Cleanse(key);
    // The IV travels in clear, because Decrypt needs it before it can decipher the first block.
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes RSAService::Decrypt(const RSAKey& rsa, MaybeBytes input) {
    if (!input) throw ArgumentNullError("input");
    const std::size_t k = rsa.Size();
    // Guards the subspan calls below, whose offsets must lie within the input. For a 2048-bit key
    // the least length is 272, which leaves an empty ciphertext.
    if (input->size() < k + kIvSize) throw ArgumentError("input");

    // Implicit rejection: the random key is drawn whatever the block holds, and chosen without a
    // branch when the block does not give a 32-byte key, so that neither the timing nor the error
    // tells a padding failure apart from a wrong payload.
    Bytes fallback = detail::RandomBytes(kAesKeySize);
    const detail::PkeyCtxPtr ctx = KeyContext(rsa);
    if (EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1) {
        detail::ThrowOpenSslError("RSA decryption setup failed");
    }
    // At least 32 bytes even for a smaller modulus, because the selection loop reads that many
    // whatever the decryption wrote.
    Bytes recovered(k < kAesKeySize ? kAesKeySize : k);
    std::size_t len = recovered.size();
    const int ok = EVP_PKEY_decrypt(ctx.get(), recovered.data(), &len, input->data(), k);
    // A failed decryption leaves entries in OpenSSL's error queue; they are dropped here because
    // ok already holds the outcome.
    detail::ClearOpenSslErrors();
    // Uses & rather than &&, so both tests are evaluated with no short circuit.
    const unsigned good = static_cast<unsigned>(ok == 1) & static_cast<unsigned>(len == kAesKeySize);
    // good = 1 wraps 0 - 1 to all ones, giving mask 0xFF and the recovered key; good = 0 gives
    // mask 0 and the fallback.
    const auto mask = static_cast<std::uint8_t>(0u - good);
    Bytes key(kAesKeySize);
    for (std::size_t i = 0; i < kAesKeySize; ++i) {
        key[i] = static_cast<std::uint8_t>((recovered[i] & mask) |
                                           (fallback[i] & static_cast<std::uint8_t>(~mask)));
    }
    // From here on only key is needed, and it is wiped on both ways out below.
    detail::Cleanse(recovered);
    detail::Cleanse(fallback);

    const ByteView iv = input->subspan(k, kIvSize);
    try {
        Bytes out = detail::AesCbcDecrypt(EVP_aes_256_cbc(), key, iv, input->subspan(k + kIvSize));
        detail::Cleanse(key);
        return out;
    } catch (...) {
        detail::Cleanse(key);
        throw;
    }
}

}  // namespace Net::Halvard::Core::Security
