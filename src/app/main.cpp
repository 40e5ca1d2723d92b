#include "app/AppEntry.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return AppEntry::Run(app);
}
