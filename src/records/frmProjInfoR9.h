#pragma once
// "全对记录" / "错一记录": the codes of a choose-9 plan that have all nine picks right (flag 0) or
// exactly eight (flag 1), laid out under the issue's matches with their results.
//
// The opener creates it with itself as owner, sets issue, hash, clot, flag and rowcount (the
// records it counted) and shows it; the window stays on top, does not block the opener and is
// freed when closed or with its owner. It loads once, on its first show (the match document of
// the issue, then the plan's "f" codes), and emits loaded() when done, also after a failure box.
//
// Grid: column 0 the record number, one column per match (the home team's name written
// downwards in the merged rows 0 to 2, the result in row 3), then a hidden column with the
// 1-based position of the wrong pick of a one-wrong record. Records start at row 4; the grid
// grows with the records found. Picks on a match without result are red, "#" silver, the
// wrong pick blue. The mouse wheel scrolls one page. Main thread only.

#include "ui/kit/frmBase.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class QTableWidget;
struct TPlanMatchSet;

class Tfmprojinfor9 : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmprojinfor9(QWidget* owner = nullptr);

    QString issue;      // the issue number
    QString hash;       // the plan's code-file hash, without suffix
    uint8_t clot = 20;  // the lottery kind (not read)
    int flag = 0;       // 0 all-correct records, 1 one-wrong records
    int rowcount = 0;   // the records the opener counted

    QTableWidget* AdvStringGrid1;

    // The rows before the records.
    static constexpr int HeaderRows = 4;
    // The records found by the load.
    int RecordCount() const { return FRecords; }
    bool Loaded() const { return FLoaded; }
    // The result codes of the matches (-1 without result).
    const std::vector<int>& Results() const { return kj; }

    // Loads and fills the grid (what the first show runs).
    void Load();

signals:
    void loaded();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillMatches(const TPlanMatchSet& set);
    void FillRecords(const QStringList& lines);
    void ColourRecord(int row, const QString& code, int wrongPos);
    void SizeToRecords();

    std::vector<int> kj;
    QStringList Codes;
    int FRecords = 0;
    bool FLoadStarted = false;
    bool FLoaded = false;
};
