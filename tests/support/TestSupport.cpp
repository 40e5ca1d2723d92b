#include "TestSupport.h"

#include <QDir>

namespace TestSupport {
QString DataDir()
{
    return qEnvironmentVariable("VORNEX_TEST_DATA", QDir::currentPath() + QStringLiteral("/tests/data"));
}

TCode CodeOf(const char* text)
{
    TCode c{};
    c.fill(CodeByteNone);
    for (int i = 0; text[i]; ++i)
        c[size_t(i)] = text[i] == '#' ? CodeByteNone : uint8_t(text[i] - '0');
    return c;
}

std::vector<TCode> CodesOf(std::initializer_list<const char*> texts)
{
    std::vector<TCode> out;
    for (const char* t : texts)
        out.push_back(CodeOf(t));
    return out;
}
}
