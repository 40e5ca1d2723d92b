#pragma once
// The pager panel of the plan windows' code lists (pnl1): first page, "<<", ">>", last page,
// "第" [page drop-down] "页", and the toggle btnView between all codes and the all-right codes.
// A window keeps its codes and its all-right list; the panel keeps the page count of the list on
// show and asks the window to draw a page (OnShowPage). Main thread only.
//
//   pager = new TCodeListPager(client, 20);
//   pager->OnShowPage = [this](int page, bool allRight) { ... draw ... };
//   pager->SetCounts(codes, allRight);   // then ShowAllRight(...) or DisableToggle()
//
// A page outside 1..APageCount is ignored. The toggle's caption names the view a click gives:
// "仅显示全对" while all codes show, "显示全部" while the all-right codes show; a click flips it,
// counts the pages of the other list and draws its first page. With no all-right code a click
// does nothing unless IgnoreEmptyToggle is false.

#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class SkinButton;

class TCodeListPager : public QWidget {
    Q_OBJECT
public:
    // What a window grows by when it shows the panel.
    static constexpr int PanelHeight = 31;
    static const QString OnlyAllRightText;   // "仅显示全对"
    static const QString ShowAllText;        // "显示全部"

    TCodeListPager(QWidget* parent, int pageSize);

    SkinButton* AdvToolButton3;   // first page
    SkinButton* AdvToolButton5;   // <<
    SkinButton* AdvToolButton4;   // >>
    SkinButton* AdvToolButton2;   // last page
    QLabel* lblPageOf;            // 第
    QComboBox* cb1;
    QLabel* lblPage;              // 页
    SkinButton* btnView;

    const int PageSize;
    int CurPage = 0;
    int APageCount = 0;
    bool IgnoreEmptyToggle = true;
    std::function<void(int page, bool allRight)> OnShowPage;

    // The sizes of the two lists (all codes, all-right codes).
    void SetCounts(int64_t all, int64_t allRight);
    int64_t AllCount() const { return m_all; }
    int64_t AllRightCount() const { return m_allRight; }
    // The page count of count entries; the drop-down refilled "1".. and its first entry chosen
    // (none for no entries). Draws nothing.
    void FillPageList(int64_t count);
    // Draws page (ignored outside 1..APageCount) of the list on show.
    void GoTo(int page);
    // True while the all-right codes show.
    bool AllRightView() const;
    // Shows that list: caption and page count (draws nothing).
    void ShowAllRight(bool on);
    // No all-right code: "仅显示全对", the hint "无全对记录", disabled; pages of all codes.
    void DisableToggle();
    // The panel is wanted with more than one page or a visible toggle.
    bool Wanted() const;

    void FirstClick() { GoTo(1); }
    void PriorClick() { GoTo(CurPage - 1); }
    void NextClick() { GoTo(CurPage + 1); }
    void LastClick() { GoTo(APageCount); }
    void cb1Change();
    void btnViewClick();

private:
    int64_t m_all = 0;
    int64_t m_allRight = 0;
};
