#pragma once
// The help windows ("帮助中心") of the single-match pages and the records window (TfmDcHelp) and
// of the jingcai betting frame (TfmJcDgHelp, unit frmJcDgHelp): one panel of fixed text per tab.
// THelpDialogBase holds what both share: the tab bar, the panels, "关 闭" and the help links.

#include "ui/kit/frmBase.h"

#include <QList>
#include <QStringList>
#include <utility>
#include <vector>

class QFrame;
class QTabBar;

class THelpDialogBase : public TfrmBase {
    Q_OBJECT
public:
    QTabBar* helppage;
    // sknpnl1, sknpnl2, ...: panel i + 1 belongs to tab i.
    QList<QFrame*> panels;

    // Shows exactly the panel of the current tab; an index outside the tabs changes nothing.
    void helppageChange();
    // The web site's "/help/index/4".
    void splbl9Click();
    // Selects tab, shows its panel and runs the window modally.
    void ShowModalOn(int tab);

    // The texts of the panels both windows share (smart filtering, the buy buttons with their
    // headings, instant parlay), for every help text of the program that repeats them.
    static const QStringList& SmartFilterLines();
    static const std::vector<std::pair<QString, QStringList>>& BuyButtonSections();
    static const QStringList& InstantParlayLines();
    // Labels, one per line, from (left, top) downwards; returns the y below the last.
    static int AddLines(QWidget* panel, const QStringList& lines, int left, int top, int step = 26);

protected:
    // tabX, tabWidth: where the tab bar sits; panelX: where the panels sit.
    THelpDialogBase(QWidget* owner, const char* name, int tabX, int tabWidth, int panelX, const QStringList& tabs);
    QFrame* Panel(int tab) const { return panels.value(tab); }
    // A blue link with the hand cursor at the panel's lower right.
    void AddLink(QFrame* panel, const char* name, const QString& text, void (THelpDialogBase::*click)());
    // The three panels both windows share (tabs 0 to 2).
    void FillCommonPanels();
};

class TfmDcHelp : public THelpDialogBase {
    Q_OBJECT
public:
    explicit TfmDcHelp(QWidget* owner = nullptr);
    // The web site's "/help/index/11#tab11_1".
    void splbl23Click();
};

// Opens the window on tab (modal) and frees it when it is closed.
void ShowDcHelp(int tab);

// Opens a help page of the web site; false when the address is not http(s).
bool OpenSiteHelp(const QString& path);
