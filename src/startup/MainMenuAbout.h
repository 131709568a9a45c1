#pragma once
// The About window's texts and links. The web addresses and the publisher's line are settings
// of the installation: "QSWAbout.ini" in the program folder, lines "WebSite=", "UpdatePage=",
// "SupportPage=" and "Publisher="; a missing line keeps the built-in placeholder.
#include <filesystem>
#include <string>

namespace quill {

struct RunState;

struct AboutSettings {
    std::string WebSite = "https://quillastep.example/";
    std::string UpdatePage = "https://quillastep.example/updates";
    std::string SupportPage = "https://quillastep.example/support";
    std::string Publisher = "Quillastep is made for dance schools by its publisher, who keeps it up to date.";
};

inline constexpr const char* AboutSettingsFileName = "QSWAbout.ini";
AboutSettings ReadAboutSettings(const std::filesystem::path& programFolder);

// The About window's load check of "SupportHours.txt" in the program folder: the file is
// created when missing; at most one byte gives the "Problem" message.
void CheckSupportHours(RunState& rs);

// Opens a page through the desktop's shell. False when nothing could open it.
bool OpenWebPage(RunState& rs, const std::string& address);

}  // namespace quill
