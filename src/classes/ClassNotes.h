#pragma once
// A note (a letter) to the students of one class: saved as a text file in the location folder,
// and printed as one addressed copy per student, optionally only for those who owe nothing.
// The addresses come from the student file (records/ClassNoteAddresses.h); the printing and
// the file live here.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quill {

struct RunState;

// One copy's address.
struct NoteAddress {
    std::string addressee;
    std::string street;
    std::string cityLine;
    bool noCopy = false;   // a balance is owed and only students with no balance get a copy
};

// "Note to Class " + number + " - " + the trimmed description + " - " + the date ("mmm dd yyyy").
std::string ClassNoteTitle(int classNo, const std::string& description, DateTime today);
// "Note to Class <number>-<mmm dd yyyy>.txt": the whole class number, so the notes of classes
// 12 and 123 never share a file.
std::string ClassNoteFileName(int classNo, DateTime today);

// The note window's work.
class ClassNoteRun {
public:
    ClassNoteRun(RunState& rs, int classNo, std::string title);

    const std::string& title() const { return title_; }
    const std::filesystem::path& filePath() const { return path_; }

    // Save: the question, then the note (Windows-1252 text) written with a line end. True when
    // written.
    bool save(const std::string& note);
    // Print: one of the two address boxes checked, else the problem message; the copies of the
    // entries not marked; "Finished printing n notes.". Returns the copies printed, or nullopt
    // when nothing was printed because of the boxes or a cancelled font question.
    std::optional<int> print(const std::string& note, bool toStudent, bool toGuardian,
                             const std::vector<NoteAddress>& addresses);

private:
    RunState& rs_;
    int classNo_;
    std::string title_;
    std::filesystem::path path_;
};

}  // namespace quill
