/*
 * Checks a serial port's settings text and turns it into numbers: the text is cut at its commas,
 * blanks are dropped, and one field that fails its test refuses the whole text.
 */
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace quill {

std::optional<SerialSettings> ParseSerialSettings(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) {
        std::string t;
        for (char c : part)
            if (c != ' ') t += c;
        parts.push_back(t);
    }
    // A field left empty at the end does not count: "9600,N,8," gives three parts and is refused
    // here.
    if (parts.size() != 4) return std::nullopt;
    auto whole = [](const std::string& t, int& out) {
        // Seven digits always fit an int, so stoi below cannot throw for range, nor for an empty
        // text.
        if (t.empty() || t.size() > 7) return false;
        for (char c : t)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = std::stoi(t);
        return true;
    };
    SerialSettings s;
    if (!whole(parts[0], s.baud) || s.baud <= 0) return std::nullopt;
    if (parts[1].size() != 1) return std::nullopt;
    s.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
    if (std::string("NEOMS").find(s.parity) == std::string::npos) return std::nullopt;
    if (!whole(parts[2], s.dataBits) || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
    if (parts[3] == "1") s.stopBits = 1;
    else if (parts[3] == "1.5") s.stopBits = 1.5;
    else if (parts[3] == "2") s.stopBits = 2;
    else return std::nullopt;
    return s;
}

}  // namespace quill
