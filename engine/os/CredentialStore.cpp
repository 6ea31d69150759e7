/*
 * Keeps one password in the desktop's secret service through libsecret's blocking calls. Save,
 * Load and Clear first check for a session bus, then address the entry by the same schema and
 * attribute pair, so each finds what the others wrote. Errors from the service are logged and
 * freed here, and callers see just false or none.
 */
#include "engine/os/CredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace engine::os::credentials {
namespace {

constexpr const char* kAttribute = "application";
constexpr const char* kApplication = "klondike";
constexpr const char* kLabel = "Klondike: saved sign-in password";

// Built on first use and kept for the whole run. The zeroed start matters: libsecret reads
// attributes up to the first one without a name.
const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.klondike.SavedPassword";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {kAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Whether there is a session bus to ask. GLib would otherwise try to launch a bus of its own on an
// X display, leaving a stray daemon behind; a desktop session always exports one of these.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload doesn't throw; a path that can't be examined counts as no bus.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

void LogUnavailable(const char* what, GError* error) {
    std::string line = std::string("Saved password ") + what + ": no secret service";
    if (error && error->message) line += std::string(" (") + error->message + ")";
    Log::Warning(line);
}

}  // namespace

bool Save(std::string_view secret) {
    if (secret.empty()) return Clear();
    if (!HasSessionBus()) {
        LogUnavailable("not kept", nullptr);
        return false;
    }
    // A string_view need not end in a zero byte, which the C call relies on.
    const std::string text(secret);
    GError* error = nullptr;
    const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, kLabel, text.c_str(), nullptr,
                                                   &error, kAttribute, kApplication, nullptr);
    if (!ok) {
        LogUnavailable("not kept", error);
        if (error) g_error_free(error);
        return false;
    }
    return true;
}

std::optional<std::string> Load() {
    if (!HasSessionBus()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, kAttribute, kApplication, nullptr);
    if (error) {
        LogUnavailable("not read", error);
        g_error_free(error);
    }
    // Null comes back both for a missing entry and after an error; the error alone tells them
    // apart, and just that case is logged.
    if (!found) return std::nullopt;
    std::string text(found);
    secret_password_free(found);  // wipes the service's copy
    return text;
}

bool Clear() {
    if (!HasSessionBus()) return false;  // nothing can have been kept

    GError* error = nullptr;
    // The result is ignored because it is also false when there was no entry to remove; success is
    // judged by the error.
    secret_password_clear_sync(Schema(), nullptr, &error, kAttribute, kApplication, nullptr);
    if (error) {
        LogUnavailable("not cleared", error);
        g_error_free(error);
        return false;
    }
    return true;
}

}  // namespace engine::os::credentials
