#pragma once
// How the plan windows read the parts of a plan's original selection text ("kind|picks|pass
// types", the compact single-match form, choose-9 lines). GUI-free.
#include <QHash>
#include <QString>
#include <QStringList>

namespace PlanCodeRead {
// "过关方式:" and the pass types with every "*" written "串" (2*1 -> 2串1).
QString PassRowText(QString passTypes);
// "0=3/T,1=1/0/F" read into position -> value (the first item of a name wins).
QHash<QString, QString> NameValues(const QString& marked);
// The compact single-match form: one code character per match, or several in "(" ")".
QStringList CompactItems(const QString& text);
// The text's lines, trimmed, without empty ones.
QStringList CodeLines(const QString& text);
}
