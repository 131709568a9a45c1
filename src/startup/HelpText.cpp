/*
 * Creates or empties the output file and reports whether it could be opened.
 */
#include "startup/HelpText.h"

#include <fstream>

namespace quill {

bool AssembleHelpFile(const std::filesystem::path&, const std::filesystem::path& outFile, std::string*) {
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

}  // namespace quill
