#pragma once
// A fresh, empty temporary folder, removed with everything in it at the end of its scope.
#include <filesystem>
#include <string>

namespace quill::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes bytes to a file of the folder (sub-folders made as needed); returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file of the folder ("" when missing).
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace quill::test
