/*
 * Reads, writes and deletes files by a path that is either absolute or relative to the data
 * folder, and cleans up names for them. The password versions wrap the plain ones: saving encrypts
 * first and then writes, loading reads first and then decrypts, both with the salt from the
 * settings. Failures come back as none rather than as exceptions from the file checks. Name
 * cleaning replaces forbidden characters before it strips accents.
 */
#include "toolkit/FileUtilities.h"

#include <filesystem>
#include <system_error>

#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "toolkit/EncryptionHelper.h"

namespace FileUtilities {

// Row order is tied to the letters of row 0: row 11 belongs to its letter at index 10, the "d". A
// new row needs its base letter at the matching place, and the loop bound in StripVietnameseAccent
// has to grow with it.
const char* const VietnameseSigns[15] = {
    "aAeEoOuUiIdDyY",
    "áàạảãâấầậẩẫăắằặẳẵ",
    "ÁÀẠẢÃÂẤẦẬẨẪĂẮẰẶẲẴ",
    "éèẹẻẽêếềệểễ",
    "ÉÈẸẺẼÊẾỀỆỂỄ",
    "óòọỏõôốồộổỗơớờợởỡ",
    "ÓÒỌỎÕÔỐỒỘỔỖƠỚỜỢỞỠ",
    "úùụủũưứừựửữ",
    "ÚÙỤỦŨƯỨỪỰỬỮ",
    "íìịỉĩ",
    "ÍÌỊỈĨ",
    "đ",
    "Đ",
    "ýỳỵỷỹ",
    "ÝỲỴỶỸ",
};

namespace {

std::string Resolve(std::string_view path, bool absolute) {
    return absolute ? std::string(path) : GetWritablePath(path);
}

// An empty setting counts as missing. Files saved under one salt can only be read back with the
// same one.
std::optional<std::string> Salt() {
    std::string salt = engine::Settings::Current().GetString(kSaltSetting);
    if (salt.empty()) {
        engine::StoreLog(std::string("FileUtilities: setting ") + kSaltSetting + " is missing");
        return std::nullopt;
    }
    return salt;
}

// The characters this platform refuses in a file name.
bool IsInvalidFileNameChar(char c) {
    return c == '\0' || c == '/';
}

// Length of one UTF-8 sequence starting with byte b (1 for anything that is not a lead byte).
std::size_t Utf8Length(unsigned char b) {
    // The high bits of the lead byte give the length: 0xE1 masked with 0xF0 is 0xE0, so three
    // bytes. Continuation bytes fall through to 1.
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string GetWritablePath(std::string_view name) {
    return engine::Files::DataDir().string() + "/" + std::string(name);
}

std::optional<std::string> LoadFile(std::string_view path, bool absolute) {
    // Checked before Resolve, which would turn an empty path into the data folder itself.
    if (path.empty()) return std::nullopt;
    return engine::Files::Read(Resolve(path, absolute));
}

bool IsFileExist(std::string_view path, bool absolute) {
    if (path.empty()) return false;
    std::error_code ec;
    // With the error code an unreadable path answers false instead of throwing.
    return std::filesystem::is_regular_file(Resolve(path, absolute), ec);
}

std::optional<std::string> SaveFile(std::string_view bytes, std::string_view path, bool absolute) {
    if (path.empty()) {
        engine::StoreLog("333333");
        return std::nullopt;
    }
    std::string full = Resolve(path, absolute);
    if (!engine::Files::WriteAtomic(full, bytes)) return std::nullopt;
    return full;
}

void DeleteFile(std::string_view path, bool absolute) {
    if (path.empty()) return;
    std::error_code ec;
    // A file that is already gone is no error, and other failures are dropped with ec.
    std::filesystem::remove(Resolve(path, absolute), ec);
}

std::optional<std::string> LoadFileWithPassword(std::string_view path, std::string_view password,
                                                bool absolute) {
    std::optional<std::string> bytes = LoadFile(path, absolute);
    // Without a password the bytes are the text, so they are returned as read, even when empty.
    if (!bytes || password.empty()) return bytes;
    const std::optional<std::string> salt = Salt();
    if (!salt) return std::nullopt;
    std::string text = EncryptionHelper::Decrypt(*bytes, password, *salt);
    // Decrypt reports failure as empty text, so empty is taken as none here.
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> SaveFileWithPassword(std::string_view text, std::string_view path,
                                                std::string_view password, bool absolute) {
    if (password.empty()) return SaveFile(text, path, absolute);
    const std::optional<std::string> salt = Salt();
    if (!salt) return std::nullopt;
    // Encryption is complete before the file is touched, so a failure here leaves an existing file
    // as it was.
    const std::optional<std::string> bytes = EncryptionHelper::Encrypt(text, password, *salt);
    if (!bytes) return std::nullopt;
    return SaveFile(*bytes, path, absolute);
}

std::string SanitizeFileName(std::string_view name) {
    // One "_" for each match of ([bad]*\.+$)|([bad]+), "$" being the end or just before a final "\n".
    const std::size_t n = name.size();
    // A final newline counts as the end but is not consumed, so "a.\n" keeps its newline after the
    // "_".
    auto atEnd = [&](std::size_t i) { return i == n || (i + 1 == n && name[i] == '\n'); };
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && IsInvalidFileNameChar(name[j])) ++j;
        std::size_t k = j;
        while (k < n && name[k] == '.') ++k;
        // j ends the run of forbidden characters and k the dots after it. The dots are swallowed
        // only at the end: "a/b.." becomes "a_b_", "x/.." becomes "x_", and the dot in "v1.2"
        // stays.
        if (k > j && atEnd(k)) {
            out.push_back('_');
            i = k;
        } else if (j > i) {
            out.push_back('_');
            i = j;
        } else {
            out.push_back(name[i++]);
        }
    }
    return StripVietnameseAccent(out);
}

std::string StripVietnameseAccent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = Utf8Length(static_cast<unsigned char>(text[i]));
        char base = 0;
        // A sequence cut short by the end of the text is not looked up; its bytes are copied as
        // they are.
        if (len > 1 && i + len <= text.size()) {
            const std::string_view ch = text.substr(i, len);
            for (int sign = 1; sign < 15 && !base; ++sign) {
                if (std::string_view(VietnameseSigns[sign]).find(ch) != std::string_view::npos) {
                    // Row numbers start at 1 and letters at 0, hence the minus one.
                    base = VietnameseSigns[0][sign - 1];
                }
            }
        }
        if (base) {
            out.push_back(base);
            i += len;
        } else {
            // Copies a single byte; the continuation bytes of an unlisted character follow in the
            // next rounds, so it comes through whole.
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace FileUtilities
