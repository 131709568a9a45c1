/*
 * Ties a randomly named folder under the system's temporary directory to the life of one object,
 * and reads files back from it as whole strings.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <filesystem>
#include <random>
#include <string>

#include "common/Files.h"

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("quill-common-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // Failure goes into ec, because an exception leaving a destructor would end the program.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    std::string bytes(const std::string& name) const {
        return quill::ReadWholeFile(path / name).value_or("<missing>");
    }
};
