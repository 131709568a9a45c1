#pragma once
// The maximal location the start-up and class benchmarks run over (32,000 students, 5,000
// families, 520 classes, every figure out of date), and the raw floor of a pass over it.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "books/ClassRecord.h"
#include "common/Files.h"
#include "common/RecordFile.h"
#include "books/StudentRecord.h"

namespace quill::bench {

constexpr int kStudents = 32000, kFamilies = 5000, kClasses = 520;

inline void BuildMaximalLocation(const std::filesystem::path& loc) {
    std::mt19937 rng(7);
    std::vector<std::string> classes, students, families;
    for (int c = 1; c <= kClasses; ++c) {
        ClassRecord r;
        r.ClassNumber = ClassNumberText(c);
        r.ClassDay = "Mon ";
        r.Description = "Ballet";
        r.setLength(30 + 15 * static_cast<int>(rng() % 5));
        r.setCommentIndex(static_cast<int>(rng() % 4));
        classes.push_back(r.encode());
    }
    for (int s = 1; s <= kStudents; ++s) {
        StudentRecord r;
        r.Number = static_cast<std::int16_t>(s);
        r.Name = "Student, Number " + std::to_string(s);
        r.StudentCodes = s % 50 == 0 ? "Z" : (s % 101 == 0 ? "t" : "%");
        r.BirthDate = DateTime::fromYmd(2005 + static_cast<int>(rng() % 15), 1 + static_cast<int>(rng() % 12), 1);
        r.Age = "0";
        r.CategoryStatus.fill('V');
        const int n = 1 + static_cast<int>(rng() % 4);
        r.ClassSlots[0] = static_cast<std::int16_t>(n);
        for (int k = 1; k <= n; ++k) r.ClassSlots[k] = static_cast<std::int16_t>(1 + rng() % kClasses);
        students.push_back(r.encode());
    }
    for (int f = 1; f <= kFamilies; ++f) {
        FamilyRecord r;
        r.Number = static_cast<std::int16_t>(f);
        r.Name = "Family " + std::to_string(f);
        r.FamilyFlags = "0000000";
        r.CategoryStatus.fill('V');
        for (int k = 1; k <= 5; ++k) r.MemberSlots[k] = static_cast<std::int16_t>((f - 1) * 5 + k);
        families.push_back(r.encode());
    }
    RecordFile::rebuild(loc / "CLASS.DAT", ClassRecord::Length, classes);
    RecordFile::rebuild(loc / "STUDENTS.DAT", StudentRecord::Length, students);
    RecordFile::rebuild(loc / "FAMILY.DAT", FamilyRecord::Length, families);
    WriteFileAtomic(loc / "TuitionScale.dat", "50\r\n45\r\n40\r\n35\r\n30\r\n25\r\n20\r\n90\r\n85\r\n80\r\n75\r\n70\r\n65\r\n60\r\n");
}

// The honest floor of a pass: one sequential read of each file it reads and one sequential
// write of each file it writes (the whole file, in place), in this run. The passes make what
// they write durable before they are done (a file rewritten through a temporary file is flushed
// to disk before it replaces the old one), so the raw write is flushed to disk as well.
inline double RawPass(const std::vector<std::filesystem::path>& reads,
                      const std::vector<std::filesystem::path>& writes) {
    return Millis([&] {
        std::vector<std::string> held;
        for (const auto& r : reads) held.push_back(RawRead(r));
        for (const auto& w : writes)
            for (std::size_t i = 0; i < reads.size(); ++i)
                if (reads[i] == w) RawWriteInPlace(w, held[i], true);
    });
}

}  // namespace quill::bench
