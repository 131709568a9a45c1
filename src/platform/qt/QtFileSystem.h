#pragma once
// The file-system object on the real disk (std::filesystem). Read-only is the owner's write
// permission (and everyone's) taken away; clearing it gives the owner write permission back.
// As on Windows, a read-only file is neither deleted nor overwritten by a copy (this holds for
// root too, whom the permissions alone would not stop); rename never replaces a file.
#include "platform/Services.h"

namespace quill {

class QtFileSystem : public FileSystem {
public:
    bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) override;
    bool copyFolder(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite) override;
    bool deleteFile(const std::filesystem::path& p) override;
    bool deleteFolder(const std::filesystem::path& p) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool createFolder(const std::filesystem::path& p) override;
    bool exists(const std::filesystem::path& p) const override;
    bool isFolder(const std::filesystem::path& p) const override;
    std::vector<DirEntry> list(const std::filesystem::path& dir) const override;
    bool isReadOnly(const std::filesystem::path& p) const override;
    bool setReadOnly(const std::filesystem::path& p, bool on) override;
};

}  // namespace quill
