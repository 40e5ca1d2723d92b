#pragma once
// Texts of the help centres that several help windows show alike: the smart-filter page, the
// buy-button page and the instant-parlay page.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QWidget;

// "智能过滤": five lines.
const QStringList& HelpSmartFilterLines();
// "购买按钮": three headings ("我要测试", "我要保存", "我要代购"), each with its lines.
const std::vector<std::pair<QString, QStringList>>& HelpBuyButtonSections();
// "即时过关": six lines.
const QStringList& HelpInstantParlayLines();

// The web site's help page at path ("/help/index/4"), opened in the browser.
bool OpenHelpPage(const QString& path);

// Lays out lines of labels top-down from (left, top), step pixels apart, on a panel; returns the
// y under the last one.
int AddHelpLines(QWidget* panel, const QStringList& lines, int left, int top, int step);
