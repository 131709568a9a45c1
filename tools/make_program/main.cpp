// quill_make_program <data sources folder> <program folder>: lays out the program folder.
#include <chrono>
#include <ctime>
#include <iostream>

#include "make_program/PracticeYear.h"

// The exit code tells a calling build what happened: 2 for a wrong number of arguments, 1 when the
// layout failed (the reason goes to stderr), and 0 once the folder has been written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quill_make_program <data folder> <program folder>\n";
        return 2;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026.
    const quill::DateTime today = quill::DateTime::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);

    quill::PracticeSchoolCounts counts;
    std::string error;
    if (!quill::MakeProgramFolder(argv[1], argv[2], today, counts, error)) {
        std::cerr << "quill_make_program: " << error << "\n";
        return 1;
    }
    std::cout << "Program folder " << argv[2] << ": practice year with " << counts.students << " students, "
              << counts.families << " families, " << counts.classes << " classes, " << counts.comments
              << " class comments; " << counts.friends << " friends\n";
    return 0;
}
