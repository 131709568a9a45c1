#pragma once
// The program folder the build lays out: "UserPath.ini", the data root "Data" with the help
// text, the practice year "0000-00" holding a made-up school (written through the record
// codecs from the readable sources under data/practice), the file of friends, and the default
// files others keep under data/program (program folder) and data/root (data root).
#include <filesystem>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quill {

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
