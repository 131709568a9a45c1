/*
 * Feeds the About window from two files in the program folder and passes its links to the desktop
 * shell, with AboutSettings' built-in texts standing in for whatever the settings file does not
 * supply.
 */
#include "startup/MainMenuAbout.h"

#include <system_error>

#include "common/Files.h"
#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

AboutSettings ReadAboutSettings(const std::filesystem::path& programFolder) {
    AboutSettings s;
    auto raw = ReadWholeFile(FindNoCasePath(programFolder, AboutSettingsFileName));
    if (!raw) return s;
    for (const auto& line : SplitLines(*raw)) {
        auto eq = line.find('=');
        // The first '=' ends the key, so "SupportPage=p?id=7" keeps "p?id=7" whole.
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (value.empty()) continue;
        if (EqualsNoCase(key, "WebSite")) s.WebSite = value;
        else if (EqualsNoCase(key, "UpdatePage")) s.UpdatePage = value;
        else if (EqualsNoCase(key, "SupportPage")) s.SupportPage = value;
        else if (EqualsNoCase(key, "Publisher")) s.Publisher = value;
    }
    return s;
}

void CheckSupportHours(RunState& rs) {
    const auto path = FindNoCasePath(rs.ProgramFolder, "SupportHours.txt");
    // Touching comes first, so a file that was missing measures 0 bytes and brings up the message.
    TouchFile(path);
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // ec is tested too, because a failed file_size returns the largest value and would pass as a
    // filled file.
    if (ec || size <= 1)
        rs.ui().message("You should download the latest Quillastep Support Hours" + std::string(NewLine) +
                            "from our web site when you have time.",
                        MsgButtons::OK, MsgIcon::None, "Problem");
}

bool OpenWebPage(RunState& rs, const std::string& address) {
    // only web addresses go to the shell from here
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return false;
    return rs.pf.shell.openDocument(address);
}

}  // namespace quill
