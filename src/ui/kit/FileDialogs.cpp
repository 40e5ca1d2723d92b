#include "ui/kit/FileDialogs.h"

#include "platform/Folders.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The folder of the file last chosen in a file dialog; empty before the first. Written only by
// NoteChosenFile.
QString LastFileFolder;

QString NoteChosenFile(const QString& path)
{
    if (!path.isEmpty())
        LastFileFolder = QFileInfo(path).absolutePath();
    return path;
}
} // namespace

QString DocumentsFolder()
{
    const QString documents = Folders::Documents();
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogFolder()
{
    return !LastFileFolder.isEmpty() && QFileInfo(LastFileFolder).isDir() ? LastFileFolder : DocumentsFolder();
}

QString DialogFilterToQt(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << (desc.contains(QLatin1Char('(')) ? desc : desc + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    if (entries.isEmpty() && !filter.isEmpty())
        entries << filter;
    return entries.join(QStringLiteral(";;"));
}

QString SelectSaveFile(QWidget* parent, const QString& filter, const QString& fileName,
                       const QStringList& extensions, const QString& defaultExt)
{
    Q_UNUSED(defaultExt); // the extension list supplies it below, as for a typed name
    const QString offered = QDir::isAbsolutePath(fileName) ? fileName : QDir(FileDialogFolder()).filePath(fileName);
    QString path = NoteChosenFile(
        UiServices::instance().saveFileName(parent, QString(), offered, DialogFilterToQt(filter)));
    if (path.isEmpty())
        return QString();
    // The dialog reports no chosen filter entry here; the first one is the one shown selected.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')) && !extensions.isEmpty())
        path += extensions.first();
    if (QFileInfo::exists(path) && !AskReplaceFile(parent, path))
        return QString();
    return path;
}

bool AskReplaceFile(QWidget* parent, const QString& path)
{
    return ShowYesNoBox(parent, QStringLiteral("请问是否要覆盖文件 “%1” ？").arg(path)) == mrYes;
}

QString SelectOpenFile(QWidget* parent, const QString& filter)
{
    return NoteChosenFile(
        UiServices::instance().openFileName(parent, QString(), FileDialogFolder(), DialogFilterToQt(filter)));
}
