#include "toolkit/EncryptString.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <optional>

#include "engine/store/Settings.h"
#include "engine/store/StoreLog.h"
#include "toolkit/TextEncoding.h"

namespace EncryptString {

namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// DES-CBC from a library context of our own with the legacy provider loaded next to the default
// one, so the rest of the program keeps OpenSSL's ordinary defaults. Null when unavailable.
const EVP_CIPHER* DesCbc() {
    static const EVP_CIPHER* cipher = []() -> const EVP_CIPHER* {
        OSSL_LIB_CTX* lib = OSSL_LIB_CTX_new();
        if (!lib) return nullptr;
        if (!OSSL_PROVIDER_load(lib, "default") || !OSSL_PROVIDER_load(lib, "legacy")) {
            engine::StoreLog("EncryptString: the OpenSSL legacy provider is not available; DES disabled");
            return nullptr;
        }
        EVP_CIPHER* c = EVP_CIPHER_fetch(lib, "DES-CBC", nullptr);
        if (!c) engine::StoreLog("EncryptString: DES-CBC not available");
        return c;  // kept for the whole run, like the context it lives in
    }();
    return cipher;
}

std::optional<std::string> Key() {
    const std::string key = engine::Settings::Current().GetString(kKeySetting);
    if (key.size() != 8) {
        engine::StoreLog(std::string("EncryptString: setting ") + kKeySetting + " must be 8 bytes");
        return std::nullopt;
    }
    return key;
}

std::optional<std::string> Run(bool encrypt, std::string_view input) {
    const EVP_CIPHER* des = DesCbc();
    const std::optional<std::string> key = Key();
    if (!des || !key) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key->data());
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), des, k, k, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
    std::string out(input.size() + 16, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1) {
        ERR_clear_error();  // a wrong key or damaged text is an answer here, not an error to keep
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

std::string Encrypt(std::string_view text) {
    std::optional<std::string> cipher = Run(true, text_encoding::Utf8ToUtf16Le(text));
    return cipher ? text_encoding::Base64Encode(*cipher) : std::string(text);
}

std::string Decrypt(std::string_view text) {
    const std::optional<std::string> bytes = text_encoding::Base64Decode(text);
    if (!bytes) return {};
    const std::optional<std::string> plain = Run(false, *bytes);
    return plain ? text_encoding::Utf16LeToUtf8(*plain) : std::string{};
}

}  // namespace EncryptString
