#pragma once
// The service's texts go into JSON and SQLite as UTF-8 standard strings.
#include <QString>
#include <string>

namespace vsvc {
inline std::string S(const QString& text)
{
    return text.toStdString();
}
}
