#pragma once
// Keeping the e-mail addresses of students and families (the records and their files are the
// books': books/EMailAddressRecord.h): the address window's work.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "books/EMailAddressRecord.h"
#include "core/Dialogue.h"

namespace quill {

struct RunState;


// The address window's work, without the window: the account it opened for, its record's
// place, and the Save and Send of the window (their questions handed back to the window).
class EMailAddressEditor {
public:
    // family: the account is a family; storedName: as stored ("Last, First"); mailingName: a
    // family's mailing name (ignored for students).
    EMailAddressEditor(RunState& rs, bool family, int number, std::string storedName, std::string mailingName = {});

    // The number, a blank and the name: a student's first name first, a family's mailing name.
    std::string nameLabel() const;
    // Reads the account's addresses (trimmed) and remembers its record.
    void load(std::string& address1, std::string& address2);
    // Saves the boxes' texts; the caller's e-mail panel is set through rs.Windows
    // (control "E-MailAddress" of "frmSRD" / "frmFRD"). False when refused.
    Dialogue<bool> save(std::string address1, std::string address2);
    // Sends one e-mail to address 1 (address 2 as carbon copy) through SendOneEMail.
    Dialogue<> send(std::string address1, std::string address2);

    long recordNo() const { return recordNo_; }

    // Typing rule of the address boxes: letters, digits, ".", "-", "@" and "_" are taken.
    static bool AllowedCharacter(char c);
    // Leaving a box: the text trimmed; one that still holds a blank is refused with the
    // "E-Mail Address Problem" message and the box emptied. Returns the box's new text.
    static Dialogue<std::string> LeaveBox(std::string text);

private:
    Dialogue<bool> practiceYear();
    void setPanel(const std::string& text);
    std::string firstNameFirst() const;

    RunState& rs_;
    bool family_;
    int number_;
    std::string storedName_, mailingName_;
    long recordNo_ = 0;
};

}  // namespace quill
