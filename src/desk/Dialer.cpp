/*
 * Checks a telephone number and has a modem on a serial port dial it. dial picks a stored number
 * or asks for one, refuses what is not dialable, and hands the rest to dialNumber, which opens the
 * port, sends the command and waits for the modem's "OK". While it waits, cancel can set
 * DialCancelled, which the loop looks at after each yield to the user interface.
 */
#include "desk/Dialer.h"

#include <cstring>

#include "common/Text1252.h"
#include "core/RunState.h"

namespace quill {

bool IsDialCharacter(char c) {
    // strchr also finds the terminating zero of its list, so a zero byte has to be excluded first.
    return (c >= '0' && c <= '9') || (c != '\0' && std::strchr(" -()*#,+", c) != nullptr);
}

bool IsDialableNumber(const std::string& number) {
    if (number.empty() || number[0] < '0' || number[0] > '9') return false;
    const std::string t = Trim(number);
    if (t == "000-0000" || t == "--") return false;
    for (char c : number)
        if (!IsDialCharacter(c)) return false;
    return true;
}

// The closing semicolon returns the modem to command mode after dialling, so it answers "OK"
// without waiting for another modem to pick up.
std::string DialCommand(const std::string& number) { return "ATDT" + number + ";\r"; }

std::array<std::string, 3> PhoneLabelTexts(const RunState& rs) {
    const std::string& all = rs.setting(Setting::PhoneLabels);
    std::array<std::string, 3> out;
    for (std::size_t i = 0; i < 3; ++i)
        if (all.size() > i * 10) out[i] = RTrim(all.substr(i * 10, 10));
    return out;
}

Dialer::Dialer(RunState& rs, const std::array<std::string, 3>& phones) : rs_(rs), phones_(phones) {
    DialerPort = static_cast<int>(WholeVal(rs.setting(Setting::DialerCommPort), 0, 32767));
}

Dialer::Outcome Dialer::dial(int choice, const std::function<void(const std::string&)>& setStatus) {
    Ui& ui = rs_.ui();
    std::string number;
    if (choice >= 1 && choice <= 3) {
        number = phones_[static_cast<std::size_t>(choice - 1)];
    } else {
        auto typed = ui.inputBox("Enter below the phone number that you want Quillastep to dial for you.", DialerTitle);
        if (!typed || typed->empty()) return Outcome::NothingTyped;
        number = *typed;
    }
    // Only dial characters reach the modem: a number with anything else (a letter, a
    // semicolon, a carriage return) would end the dial command or start another one.
    if (!IsDialableNumber(number)) {
        ui.beep();
        ui.message("That does not appear to be a valid telephone number.", MsgButtons::OK, MsgIcon::None, DialerTitle);
        return Outcome::Refused;
    }
    if (setStatus) setStatus("Dialing - " + Trim(number));
    Outcome out = dialNumber(number);
    return out;
}

Dialer::Outcome Dialer::dialNumber(const std::string& number) {
    Ui& ui = rs_.ui();
    SerialPort& port = rs_.pf.serial;
    const auto settings = ParseSerialSettings(DialerPortSettings);
    if (!port.open(port.portForNumber(DialerPort), *settings)) {
        ui.message(JoinLines({"Error " + std::to_string(port.lastError()),
                              "The COM PORT is not available. Change the CommPort property to another port."}),
                   MsgButtons::OK, MsgIcon::None, "Quillastep");
        return Outcome::PortUnavailable;
    }
    dialling_ = true;
    // A Cancel pressed before this call must not end the new wait.
    DialCancelled = false;
    // An "OK" left over from earlier commands would otherwise end the wait at once.
    port.clearInput();
    port.write(DialCommand(number));
    std::string answer;
    Outcome out = Outcome::Answered;
    // The whole answer is collected, because "O" and "K" may arrive in separate reads.
    while (answer.find("OK") == std::string::npos) {
        ui.yield();
        if (DialCancelled) {
            DialCancelled = false;
            out = Outcome::Cancelled;
            break;
        }
        answer += port.readAvailable(50);
    }
    if (out == Outcome::Answered) {
        ui.beep();
        ui.message("Pick up the phone and press <Enter> or click [OK].", MsgButtons::OK, MsgIcon::None, DialerTitle);
    }
    // Sent only after the message has been closed, so the modem holds the line until the user has
    // the handset; a cancelled call is hung up here too.
    port.write(DialerHangUp);
    port.close();
    dialling_ = false;
    return out;
}

void Dialer::quit() {
    SerialPort& port = rs_.pf.serial;
    // dialNumber closes the port when it finishes, so this acts only on one still open.
    if (port.isOpen()) {
        port.write(DialerHangUp);
        port.close();
    }
    dialling_ = false;
}

}  // namespace quill
