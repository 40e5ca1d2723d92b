#pragma once
// The bet log's "导出excel": every record of the list or batch tab on show (all pages, within the
// dates and filters chosen) written into a new xlsx file, a header row and one row per record in
// the service's order.
//
// TfmBetLog::btndownexcelClick asks the service once more for the whole list ("7" or
// "batchfilter.proj" with "NoPage"), fixing the sheet (kind, proxy-bet list, batch tab) and the
// default name as they stand at the click; TfmBetLog::OnDoneExcel takes the reply: a failure is
// shown, a list without records ends the export silently, any other list goes to ExportBetLogList,
// which asks for the file, writes it while ShowExportProgress moves, and tells the outcome. The
// three members are defined in frmBetLogExport.cpp.
//
// The file is written beside the chosen name and put in its place only once complete, so a failed
// export leaves an existing file as it was. Main thread only; the column sets and
// WriteBetLogSheet are GUI-free and serve the benchmark too.

#include "api/Records.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QProgressBar;
class QWidget;

// Which of the four column sets a list is written with.
enum class TBetLogSheet { Dc, Dcbatch, R9, Jc };

// What an export writes, fixed when the button is clicked.
struct TBetLogExportKind {
    uint8_t clot = 1;    // 1 single match, 2 win/lose, 10 jingcai, 20 choose 9
    bool dg = false;     // jingcai: the proxy-bet list
    bool batch = false;  // kinds 1 and 2: the batch tab (the user's batch-filter tasks)

    TBetLogSheet Sheet() const;
};

// The whole list as the service sent it, with the sheet it is written as and the name offered.
struct TBetLogExportList : TApiStatus {
    TBetLogExportKind kind;
    QString defaultName;                // no extension
    std::vector<TPlanRecord> records;   // "7"
    std::vector<TBatchTask> tasks;      // "batchfilter.proj" (kind.batch)

    size_t Count() const { return kind.batch ? tasks.size() : records.size(); }
};

// One cell of the sheet.
struct TSheetCell {
    enum Kind {
        Text,      // as text, the cell's format left alone
        Whole,     // a plain number: ids, counts, multiples
        Money,     // a number rounded to four decimals (halves to even), shown "#,##0.00"
        KeptText,  // text in a cell of the "@" format, kept exactly as the service wrote it
    };
    Kind kind = Text;
    QString text;
    double number = 0;
};

// A column of one set: its header and its cell from a record.
template <typename Record>
struct TSheetColumn {
    QString header;
    std::function<TSheetCell(const Record&)> cell;
};

// The four column sets. DcExcel: single-match (kind 1, no order number) and win/lose plans (13
// columns); DcbatchExcel: batch-filter tasks (12 columns for kind 1, 11 for kind 2 without
// "过关类型"); R9Excel: choose-9 plans (13); JcExcel: jingcai filtered plans (12) or the proxy-bet
// list (10).
std::vector<TSheetColumn<TPlanRecord>> DcExcel(int clot);
std::vector<TSheetColumn<TBatchTask>> DcbatchExcel(int clot);
std::vector<TSheetColumn<TPlanRecord>> R9Excel();
std::vector<TSheetColumn<TPlanRecord>> JcExcel(bool dg);

// The headers of a list's sheet in column order.
QStringList BetLogSheetHeaders(const TBetLogExportKind& kind);
// Writes the sheet (the header row, then the records in order) as a new workbook at path,
// afterRow(row) running after every record (row from 1); an existing file at path is replaced.
// False with error set when the workbook could not be written.
bool WriteBetLogSheet(const QString& path, const TBetLogExportList& list,
                      const std::function<void(int row)>& afterRow = {}, QString* error = nullptr);

// The name an export writes to: ".xlsx" appended unless the name holds ".xls" (case counts):
// "report" -> "report.xlsx", "report.et" -> "report.et.xlsx", "report.xlsx" stays.
QString ExportFileName(const QString& chosen);

// The default name: the selector's text ("北单批量过滤" and "胜负过关批量过滤" for entries 0 and 1
// on the batch tab; empty when nothing is selected), "_" and the user's name.
QString BetLogExportName(int selectorIndex, const QString& selectorText, int tab, const QString& user);

// The progress window of an export: borderless, 300 x 50, centred on the screen, a smooth bar
// from 0 to count above the label "Label1" "正在导出,请等待......."; shown at once, above owner
// when one is given. Returns the bar; the caller deletes its window (bar->window()) when done.
QProgressBar* ShowExportProgress(int count, QWidget* owner = nullptr);

// The export of a list with records: the save dialog ("*.xlsx" in the user's documents folder with
// the default name; a cancel ends it silently), the name made by ExportFileName (asked about
// before an existing file is replaced), the hour-glass and the progress window while the rows are
// written with the message loop turning after each, then "导出成功！" and the file name, or
// "导出失败，请再次尝试！" when writing or saving failed. owner: the bet log.
void ExportBetLogList(QWidget* owner, const TBetLogExportList& list);
