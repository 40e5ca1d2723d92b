#include "TestSupport.h"

#include <QDir>

namespace TestSupport {
QString DataDir()
{
    return qEnvironmentVariable("VORNEX_TEST_DATA", QDir::currentPath() + QStringLiteral("/tests/data"));
}
}
