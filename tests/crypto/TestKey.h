#pragma once

// A throw-away RSA key made at run time, and its XML key-value text, for tests and fuzz targets:
// no key is kept in the repository.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

namespace testkey {

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// The element names of the key text with the parameter each holds.
inline constexpr std::array<std::array<const char*, 2>, 8> kFields = {{
    {"Modulus", OSSL_PKEY_PARAM_RSA_N},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    {"D", OSSL_PKEY_PARAM_RSA_D},
}};

inline Pkey Generate(unsigned bits = 1024) {
    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
    if (!key) throw std::runtime_error("RSA key generation failed");
    return key;
}

// The big-endian bytes of each of the key's eight parts, in kFields order.
inline std::array<std::vector<std::uint8_t>, 8> Parts(EVP_PKEY* key) {
    std::array<std::vector<std::uint8_t>, 8> parts;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        BIGNUM* bn = nullptr;
        if (EVP_PKEY_get_bn_param(key, kFields[i][1], &bn) != 1) throw std::runtime_error("no key part");
        parts[i].resize(static_cast<std::size_t>(BN_num_bytes(bn)));
        BN_bn2bin(bn, parts[i].data());
        BN_clear_free(bn);
    }
    return parts;
}

inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

inline std::string Element(const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
}

// The key text of the parts, in kFields order.
inline std::string Xml(const std::array<std::vector<std::uint8_t>, 8>& parts) {
    std::string body;
    for (std::size_t i = 0; i < kFields.size(); ++i) body += Element(kFields[i][0], Base64(parts[i]));
    return Element("RSAKeyValue", body);
}

inline std::string Xml(EVP_PKEY* key) {
    return Xml(Parts(key));
}

}  // namespace testkey
