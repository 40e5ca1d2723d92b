#pragma once
// The program's file dialogs in the old "描述|*.ext" filter form, shown through UiServices so
// that tests answer them. Main thread only.

#include <QString>
#include <QStringList>

class QWidget;

// The user's documents folder, or the home folder on a desktop without one.
QString DocumentsFolder();
// Where the file dialogs start: the folder of the file last chosen in one of them while it
// exists, else DocumentsFolder(); never the folder the program was started from.
QString FileDialogFolder();

// filter in the "描述|*.ext|描述|*.*" form; extensions one per filter entry (".txt"). A fileName
// without a folder is offered in FileDialogFolder(). The folder of the file chosen is the next
// dialog's start.
QString SelectSaveFile(QWidget* parent, const QString& filter, const QString& fileName,
                       const QStringList& extensions, const QString& defaultExt);
// Starts in FileDialogFolder(); the folder of the file chosen is the next dialog's start.
QString SelectOpenFile(QWidget* parent, const QString& filter);
// Asks before an existing file is replaced; true when the user agrees.
bool AskReplaceFile(QWidget* parent, const QString& path);
// "a|*.a|b|*.*" -> "a;;b" in Qt's form (descriptions carry their patterns).
QString DialogFilterToQt(const QString& filter);

