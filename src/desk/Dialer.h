#pragma once
// The telephone dialler: dials one of the shown account's three telephone numbers, or a typed
// one, through a modem on a serial port, waits for the modem's "OK", asks the user to pick up
// the telephone and hangs the modem up, so the call goes on on the handset.
#include <array>
#include <functional>
#include <string>

namespace quill {

struct RunState;

inline constexpr const char* DialerTitle = "Quillastep Phone Dialer";
// The port's line settings and the modem commands (Hayes).
inline constexpr const char* DialerPortSettings = "9600,N,8,1";
inline constexpr const char* DialerHangUp = "ATH\r";

// The characters a number may hold to be dialled: digits, blank and - ( ) * # , +.
bool IsDialCharacter(char c);
// A number the modem may be asked to dial: it begins with a digit, holds dial characters only,
// and is not "000-0000" or "--" once trimmed.
bool IsDialableNumber(const std::string& number);
// "ATDT", the number, ";" and a carriage return.
std::string DialCommand(const std::string& number);

// The labels of the three telephone fields (the PhoneLabels setting, ten characters each).
std::array<std::string, 3> PhoneLabelTexts(const RunState& rs);

class Dialer {
public:
    // `phones`: the account's three telephone fields as stored (12 characters each).
    Dialer(RunState& rs, const std::array<std::string, 3>& phones);

    enum class Outcome {
        NothingTyped,      // "Another Number" left empty or cancelled
        Refused,           // not a telephone number; nothing sent
        PortUnavailable,   // the port could not be opened; nothing sent
        Answered,          // the modem answered "OK"; picked up and hung up
        Cancelled,         // Cancel pressed while waiting; hung up
    };

    // "&Dial" with Phone 1, 2 or 3 chosen (choice 1..3), or "Another Number" (choice 0).
    // `setStatus` shows a text in the window's status line while the number is dialled.
    Outcome dial(int choice, const std::function<void(const std::string&)>& setStatus = {});
    // "&Cancel" while waiting for the modem.
    void cancel() { DialCancelled = true; }
    // "Esc": hangs up when the port is still open.
    void quit();
    bool dialling() const { return dialling_; }

    int DialerPort = 0;           // from the DialerCommPort setting at load
    bool DialCancelled = false;

private:
    Outcome dialNumber(const std::string& number);

    RunState& rs_;
    std::array<std::string, 3> phones_;
    bool dialling_ = false;
};

}  // namespace quill
