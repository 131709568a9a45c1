#pragma once
// The e-mail settings file QSWMail.INI in the program folder: 13 pairs of a header line and a
// value line, found by position. The password line never holds the password as typed: it is
// kept sealed with a key private to the user (see ProtectPassword).
#include <filesystem>
#include <optional>
#include <string>

#include "core/Dialogue.h"

namespace quill {

struct RunState;
struct MailSettings;

inline constexpr const char* MailConfigFileName = "QSWMail.INI";

// Loads the settings at start-up: writes the default file when the file is missing or
// shorter than 2 bytes, reads it, rewrites it in the current layout, repairs a zero batch
// size (21 messages, 2.5 seconds) and a wrong sixth header.
Dialogue<> ReadMailConfig(RunState& rs);
// Sets SmtpPort to 25 and writes the default file, replacing any file.
bool WriteDefaultMailConfig(RunState& rs);
// Rewrites the whole file from the settings (headers 7..12 and 0 set to their names first).
bool WriteMailConfig(RunState& rs);

// Reads the 13 pairs of a file's text into the settings (no repairs).
void ParseMailConfig(const std::string& text, MailSettings& m);
// The file's text from the settings as WriteMailConfig writes it.
std::string FormatMailConfig(const MailSettings& m);

// The password line: "{QP1}" followed by the sealed password in base 64. A line without
// the marker is a password stored as typed. A sealed value that can't be opened reads as "".
inline constexpr const char* ProtectedPasswordMarker = "{QP1}";
std::string ProtectPassword(const std::string& password);
std::string UnprotectPassword(const std::string& line);
// The same, but nullopt for a sealed value that can't be opened (no key, another user's key,
// a damaged line), so the caller can keep the line rather than lose it.
std::optional<std::string> TryUnprotectPassword(const std::string& line);
// The message shown once at start when the stored password could not be read.
std::string MailPasswordUnreadableText();
// The message shown once at start when the file could not be written.
std::string MailConfigNotSavedText(const std::string& path);
// Where the user's key lives: $XDG_CONFIG_HOME (or ~/.config) / Quillastep / mail.key.
std::filesystem::path MailKeyPath();

}  // namespace quill
