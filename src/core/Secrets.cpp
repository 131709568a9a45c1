/*
 * Hashes passwords and seals texts through libsodium. A sealed value is a nonce, then the
 * authentication tag and ciphertext, all in base 64; SealText and OpenSealedText both rely on that
 * layout and must change together. Sealing may create the key file through UserKey, while opening
 * only reads it. A libsodium failure comes back as an empty string, false or nullopt.
 */
#include "core/Secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "common/Files.h"

namespace quill {

namespace {

bool SodiumReady() {
    // sodium_init returns 0 the first time, 1 when already done and -1 on failure; the static
    // calls it once and keeps the outcome.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The user's key, made on first use (readable by the user only). Empty when unavailable.
std::string UserKey(bool create) {
    if (!SodiumReady()) return {};
    const auto path = UserKeyPath();
    // A file of any other length isn't taken for a key.
    if (auto k = ReadWholeFile(path); k && k->size() == crypto_secretbox_KEYBYTES) return *k;
    if (!create) return {};
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), key.size());
    // O_EXCL makes the open fail when the file already exists, so a key that texts may already be
    // sealed with isn't overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Another run made it meanwhile, or the folder can't be written.
        if (auto k = ReadWholeFile(path); k && k->size() == crypto_secretbox_KEYBYTES) return *k;
        return {};
    }
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    return ok ? key : std::string();
}

}  // namespace

std::string HashPassword(std::string_view password) {
    if (!SodiumReady()) return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return std::string(out);
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    // crypto_pwhash_STRBYTES counts the closing NUL, so the text of a hash must be shorter than
    // that.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !SodiumReady()) return false;
    std::string h(hash);   // NUL-terminated copy
    return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool LooksLikePasswordHash(std::string_view s) { return s.rfind("$argon2", 0) == 0; }

std::filesystem::path UserKeyPath() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".config";
    else base = std::filesystem::temp_directory_path();
    return base / "Quillastep" / "mail.key";
}

std::string SealText(std::string_view plain) {
    if (plain.empty()) return {};
    const std::string key = UserKey(true);
    if (key.empty()) return {};
    // Room for nonce, tag and text: a 5-byte text takes 24 + 16 + 5 = 45 bytes, which become 60
    // base 64 characters.
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A nonce must not repeat under one key. As it is drawn anew each time, the same text seals to
    // a different value on every call, so sealed values can't be compared for equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(key.data()));
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(box.data()), box.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing NUL, which must not stay in the string.
    b64.resize(std::strlen(b64.c_str()));
    return b64;
}

std::optional<std::string> OpenSealedText(std::string_view sealed) {
    if (sealed.empty()) return std::string();
    if (!SodiumReady()) return std::nullopt;
    // Decoding never yields more bytes than there are characters, so the sealed size is enough.
    std::string box(sealed.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), sealed.data(), sealed.size(),
                          nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    // Without this test the subtractions below would wrap around for a value under 40 bytes.
    if (len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    // No key is made here, since a new one couldn't open a text sealed earlier.
    const std::string key = UserKey(false);
    if (key.empty()) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
    std::string plain(len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   len - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.data())) != 0)
        return std::nullopt;
    return plain;
}

}  // namespace quill
