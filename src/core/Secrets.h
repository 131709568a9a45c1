#pragma once
// Secrets the program keeps: password hashes (argon2, for comparing what a user types) and
// sealed texts (libsodium secretbox under a key private to the user, for what must be read
// back). Nothing here is ever written in clear.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// A salted hash of the password (a self-describing "$argon2..." string); "" when hashing failed.
std::string HashPassword(std::string_view password);
// True when `password` is the one `hash` was made from. An empty or malformed hash matches nothing.
bool VerifyPassword(std::string_view hash, std::string_view password);
// True for a text that has the form of a hash made by HashPassword.
bool LooksLikePasswordHash(std::string_view s);

// The text sealed with the user's key (made on first use), in base 64; "" when it could not be
// sealed (no key can be made). An empty text seals to "".
std::string SealText(std::string_view plain);
// The text a SealText value holds; nullopt when it can't be opened (no key, another user's
// key, a damaged value). "" opens to "".
std::optional<std::string> OpenSealedText(std::string_view sealed);
// Where the user's key lives: $XDG_CONFIG_HOME (or ~/.config) / Quillastep / mail.key.
std::filesystem::path UserKeyPath();

}  // namespace quill
