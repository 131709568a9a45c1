#pragma once
// Text at the Qt boundary: the program keeps Windows-1252 bytes, Qt wants QString.
#include <QString>
#include <string>

#include "common/Text1252.h"

namespace quill {

inline QString qs(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string cp(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

}  // namespace quill
