#pragma once
// "方案内容" with "保存方案": replaces matches of an entrusted plan with matches still on sale,
// for jingcai (10), single-match (1) and choose-9 (20) plans; TfmMProjInfoSf is its twin for
// win/lose plans (2).
//
// The opener creates the window with itself as owner, sets issue, mid, hash (the code-file
// digest followed by its one-letter kind), Sp, clot and faid, shows it modally and, after mrOk,
// reads newmid. Showing loads the plan once: its match document (Records::PlanMatchData), its
// code file (Records::PlanCodeText) and the issue's matches on sale, each waited for in a nested
// event loop; then the editor opens on the first match.
//
// A double click on a match number (column 0) opens a drop-down of the row's own match and every
// match still on sale that no row holds; the first match's result closes the whole plan to
// changes. "保存方案" sends Records::ModifyMatches unless the earliest sale deadline of the rows is
// past; it stays disabled until the answer, which closes the window with mrOk or shows the
// service's refusal and keeps it open.
//
// Grid sg: rows 0 and 1 are the header; the match at position p of the plan is row p + 2; a
// jingcai or single-match plan with pass types ends with one red row of them.

#include "api/Records.h"
#include "ui/kit/frmBase.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

class TfmMProjInfo : public TfrmBase {
    Q_OBJECT
public:
    enum {
        ColNo, ColLeague, ColHome, ColAway, ColWin, ColDraw, ColLose, ColSp3, ColSp1, ColSp0, ColResult, ColBanker,
        ColNumber, ColId, ColKickOff, ColDeadline, ColCount
    };
    static constexpr int HeaderRows = 2;
    static constexpr int RowHeight = 24;

    explicit TfmMProjInfo(QWidget* owner = nullptr);
    ~TfmMProjInfo() override;

    QString hash;     // code-file digest + its one-letter kind
    QString mid;      // jingcai match ids, single-match numbers; not used for choose 9
    QString Sp;       // "w/d/l" per match, comma separated; may be empty
    QString issue;    // jingcai: replaced at load by the first match's day "YYYY-MM-DD"
    uint8_t clot = 10;
    int64_t faid = 0;   // the plan's id at the service
    bool showSP = true;

    // After mrOk (kinds 1, 2, 10): the plan's new matches, comma separated; choose 9: empty.
    QString newmid;
    QTableWidget* sg;

    // The plan's matches, codes and the matches on sale; showing the window runs it once.
    void load();
    void HideSP();
    // The code readers of jingcai, single-match and choose-9 texts; false where a text breaks off
    // (what was filled stays).
    bool loadcode(const QString& text);
    bool loadcodedc(const QString& text);
    bool loadcoder9(const QString& text);

    QString CellText(int row, int col) const;
    // Whether the cell may be edited: column 0 of a match row while the first match has no result.
    bool CanEdit(int row, int col) const;
    // What the drop-down of a row offers: its own match, then the candidates; each "no,home,away".
    QStringList EditorItems(int row) const;
    // The row takes the match numbered as shown (the drop-down's choice).
    void ChooseMatch(int row, const QString& shownNumber);
    // The request "保存方案" sends (newmid is set from it for kinds 1, 2, 10).
    TModifyMatchesForm CollectChangedMatches();
    // Choose 9: "bankers$others|rest" from the rows.
    QString BuildCodeText() const;
    // The matches on sale of the plan's issue (read at load).
    const std::vector<TPlanMatch>& curitms() const { return m_onSale; }

protected:
    TfmMProjInfo(QWidget* owner, bool winLose);
    void showEvent(QShowEvent* e) override;

private:
    void Build();
    void Save();
    void OnModifyDone(const TModifyMatchesResult& r);
    bool LoadMatches();
    void LoadOnSale();
    void FillMatch(int row, const TPlanMatch& m);
    void FillCandidateMatches(QStringList& items) const;
    const TPlanMatch* FindSaleItem(const QString& number) const;
    QString ShownNumber(const TPlanMatch& m) const;
    QTableWidgetItem* Cell(int row, int col);
    void SetCell(int row, int col, const QString& text);
    void SetSp(int row, const QString& sp3, const QString& sp1, const QString& sp0);
    void Mark(int row, int col);
    void MarkResult(int row);
    void SetBanker(int row);
    bool HasBanker(int row) const;
    void AddPassRow(const QString& text);
    void PutPicks(int row, const QString& codes);
    void PutPlanSp();
    void FitLeague();
    void SetClientWidth(int width);
    void OpenFirstEditor();

    bool m_winLose = false;
    bool m_loaded = false;
    int m_matchRows = 0;
    bool m_passRow = false;
    QString m_rest;          // choose 9: what follows "|" in the plan's expression
    QString m_r9cutofftime;  // choose 9: the issue's proxy-buy deadline
    std::vector<TPlanMatch> m_onSale;
    QPointer<QObject> m_request;
};

// The twin for single-match win/lose plans: the on-sale football matches only, no draw and no SP
// columns, always the match form of the request.
class TfmMProjInfoSf : public TfmMProjInfo {
    Q_OBJECT
public:
    explicit TfmMProjInfoSf(QWidget* owner = nullptr);
};
