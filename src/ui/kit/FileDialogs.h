#pragma once
// The program's file dialogs in the old "描述|*.ext" filter form, shown through UiServices so
// that tests answer them. Main thread only.

#include <QString>
#include <QStringList>

class QWidget;

// filter in the "描述|*.ext|描述|*.*" form; extensions one per filter entry (".txt").
QString SelectSaveFile(QWidget* parent, const QString& filter, const QString& fileName,
                       const QStringList& extensions, const QString& defaultExt);
QString SelectOpenFile(QWidget* parent, const QString& filter);
// Asks before an existing file is replaced; true when the user agrees.
bool AskReplaceFile(QWidget* parent, const QString& path);
// "a|*.a|b|*.*" -> "a;;b" in Qt's form (descriptions carry their patterns).
QString DialogFilterToQt(const QString& filter);

