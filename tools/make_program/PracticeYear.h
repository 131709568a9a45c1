#pragma once
// The program folder the build lays out. It is a working data root of its own, as a first run
// expects: keeping the program folder as the data root finds the practice year there, and
// copying to a new data root finds what it copies ("*.dat", "*.txt", "0000-00\Studio1" and
// "NonStud"). It holds an empty "UserPath.ini" (so the first run asks), the help text
// "QS81Help.txt", the practice year "0000-00" with a made-up school (written through the record
// codecs from the readable sources under data/practice), the file of friends, and the shipped
// settings and default files of data/program.
#include <filesystem>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quill {

// The practice year's location folder under the data root.
inline constexpr const char* PracticeLocationFolder = "0000-00/STUDIO1";

struct PracticeSchoolCounts {
    int students = 0;
    int families = 0;
    int classes = 0;
    int friends = 0;
    int comments = 0;
};

// Reads students.txt, families.txt, classes.txt, comments.txt and friends.txt of practiceDir
// and writes the practice year's STUDENTS.DAT, FAMILY.DAT, CLASS.DAT, ATTEND.DAT (blank) and
// Cities.txt, the files of practiceDir/location as they are, and into the data root
// "ClassComments.txt", "NonStud\NonStuds.Dat" and "0000-00.DAT". Ages are counted on `today`.
// False with the reason (file and line) in `error`.
bool WritePracticeSchool(const std::filesystem::path& practiceDir, const std::filesystem::path& dataRoot,
                         DateTime today, PracticeSchoolCounts& counts, std::string& error);

// Lays out the whole program folder from the data sources folder.
bool MakeProgramFolder(const std::filesystem::path& dataDir, const std::filesystem::path& programDir, DateTime today,
                       PracticeSchoolCounts& counts, std::string& error);

}  // namespace quill
