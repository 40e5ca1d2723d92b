/*
 * Turns a bet log list into an xlsx file and walks the user through saving it. A column set is a
 * list of headers paired with functions that make a typed cell from one record, so the writing
 * loop knows nothing of lotteries. The kind's Sheet() picks the set; WriteBetLogSheet then runs
 * header and records through TXlsxBook into a temporary workbook, rewrites the numbers in it and
 * copies the bytes to the target. The workbook has to be closed before its package is reopened,
 * and the target is committed last. ExportBetLogList adds the file dialog, progress window and
 * result message.
 */
#include "records/uBetLogExport.h"

#include "records/frmBetLogBatch.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanRecord.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uWaitJobs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <charconv>
#include <cmath>
#include <memory>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

TSheetCell TextCell(const QString& text)
{
    return {TSheetCell::Text, text, 0};
}

// The number travels as a double, so an integer is exact up to 2^53 (9007199254740992) and may
// lose its last digits above that.
TSheetCell WholeCell(int64_t value)
{
    return {TSheetCell::Whole, QString(), double(value)};
}

// The stored value is rounded to four places while the cell format shows two: 12.34567 is stored
// as 12.3457 and shown as 12.35.
TSheetCell MoneyCell(double value)
{
    return {TSheetCell::Money, QString(), RoundMoneyEven(value, 4)};
}

// The "@" format keeps a spreadsheet from turning a text such as "1-2" into a date when the cell
// is edited.
TSheetCell KeptCell(const QString& text)
{
    return {TSheetCell::KeptText, text, 0};
}

template <typename Record>
using TColumns = std::vector<TSheetColumn<Record>>;

// The columns every plan set shares, by header.
TSheetColumn<TPlanRecord> Co()
{
    return {QStringLiteral("原方案金额"), [](const TPlanRecord& r) { return MoneyCell(double(r.co)); }};
}
TSheetColumn<TPlanRecord> Ratio()
{
    return {QStringLiteral("过滤比例"), [](const TPlanRecord& r) { return TextCell(r.pr + QLatin1Char('%')); }};
}
TSheetColumn<TPlanRecord> Ca()
{
    return {QStringLiteral("过滤后金额"), [](const TPlanRecord& r) { return MoneyCell(r.ca); }};
}
TSheetColumn<TPlanRecord> Hits()
{
    return {QStringLiteral("命中个数"), [](const TPlanRecord& r) { return WholeCell(r.hc); }};
}
TSheetColumn<TPlanRecord> HitMatches()
{
    return {QStringLiteral("命中场次"), [](const TPlanRecord& r) { return WholeCell(r.ha); }};
}
TSheetColumn<TPlanRecord> Multiple()
{
    return {QStringLiteral("倍数"), [](const TPlanRecord& r) { return WholeCell(r.tm); }};
}
// The prize of the filtered codes as sent, for multiple 1 (the grid shows it times "tm").
TSheetColumn<TPlanRecord> FilteredPrize()
{
    return {QStringLiteral("过滤后中奖"), [](const TPlanRecord& r) { return MoneyCell(r.ra); }};
}
TSheetColumn<TPlanRecord> Status()
{
    return {QStringLiteral("方案状态"), [](const TPlanRecord& r) { return TextCell(r.td); }};
}
TSheetColumn<TPlanRecord> MadeAt()
{
    return {QStringLiteral("做单时间"), [](const TPlanRecord& r) { return KeptCell(r.d); }};
}
TSheetColumn<TPlanRecord> OrderNumber()
{
    return {QStringLiteral("订单号"), [](const TPlanRecord& r) { return WholeCell(r.id); }};
}
TSheetColumn<TPlanRecord> Issue()
{
    return {QStringLiteral("期号"), [](const TPlanRecord& r) { return TextCell(r.i); }};
}
TSheetColumn<TPlanRecord> Pass()
{
    return {QStringLiteral("过关方式"), [](const TPlanRecord& r) { return TextCell(r.cm); }};
}

// The "bo" of every element of a combination-parameter array joined by ",", in order.
QString CombinationBands(const QString& cm)
{
    Json value;
    // The view passed to ParseJson points into this array, so it has to outlive the call.
    const QByteArray utf8 = cm.toUtf8();
    if (!ParseJson(std::string_view(utf8.constData(), size_t(utf8.size())), value) || !value.is_array())
        return QString();
    QString out;
    for (const Json& element : value) {
        const QString bo = JsonRead::Text(element, "bo");
        if (out.isEmpty())
            out = bo;
        else
            out += QLatin1Char(',') + bo;
    }
    return out;
}

// Writes one workbook of one sheet through libxlsxwriter, rows in order.
class TXlsxBook {
public:
    // Makes the workbook, its one sheet and the two formats. If the workbook can't be made the
    // sheet stays null, so Ready() has to be checked before Put or Close.
    explicit TXlsxBook(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        lxw_workbook_options options{};
        // In this mode libxlsxwriter holds only the current row and flushes it when a later one
        // begins, so rows must come in ascending order. Strings are stored in the sheet itself and
        // not in a shared table, so no "<v>" there is a string index.
        options.constant_memory = 1;   // rows go out as they are written
        m_book = workbook_new_opt(name.constData(), &options);
        if (!m_book)
            return;
        m_sheet = workbook_add_worksheet(m_book, nullptr);
        m_money = workbook_add_format(m_book);
        format_set_num_format(m_money, "#,##0.00");
        m_kept = workbook_add_format(m_book);
        format_set_num_format(m_kept, "@");
    }
    // Closes a workbook that an early return left open; after Close() m_book is null and nothing
    // is closed twice.
    ~TXlsxBook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    TXlsxBook(const TXlsxBook&) = delete;
    TXlsxBook& operator=(const TXlsxBook&) = delete;

    bool Ready() const { return m_sheet != nullptr; }

    // Writes one cell by its kind. The first failure's text stays in m_error, so Error() names the
    // cause and not a follow-up. It must not be called after Close(), which frees the sheet.
    bool Put(int row, int column, const TSheetCell& cell)
    {
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        lxw_error e = LXW_NO_ERROR;
        switch (cell.kind) {
        case TSheetCell::Whole: e = worksheet_write_number(m_sheet, r, c, cell.number, nullptr); break;
        case TSheetCell::Money: e = worksheet_write_number(m_sheet, r, c, cell.number, m_money); break;
        case TSheetCell::Text:
        case TSheetCell::KeptText: {
            const QByteArray text = cell.text.toUtf8();
            lxw_format* format = cell.kind == TSheetCell::KeptText ? m_kept : nullptr;
            // Empty plain text writes no cell and counts as success. Empty kept text still writes
            // a blank cell so that the "@" format stays on it. A string over 32767 characters is
            // refused by libxlsxwriter.
            e = text.isEmpty() ? (format ? worksheet_write_blank(m_sheet, r, c, format) : LXW_NO_ERROR)
                               : worksheet_write_string(m_sheet, r, c, text.constData(), format);
            break;
        }
        }
        if (e != LXW_NO_ERROR && m_error.isEmpty())
            m_error = QString::fromUtf8(lxw_strerror(e));
        return e == LXW_NO_ERROR;
    }

    // Writes the file; false when that failed (or a cell did before).
    bool Close()
    {
        // workbook_close frees the book whether or not it succeeds, so the pointer is given up
        // first and the destructor finds null.
        lxw_workbook* book = std::exchange(m_book, nullptr);
        const lxw_error e = workbook_close(book);
        if (e != LXW_NO_ERROR && m_error.isEmpty())
            m_error = QString::fromUtf8(lxw_strerror(e));
        return m_error.isEmpty();
    }

    QString Error() const { return m_error; }

private:
    lxw_workbook* m_book = nullptr;
    // Owned by m_book, as are the formats below; they are invalid once it is closed.
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_money = nullptr;
    lxw_format* m_kept = nullptr;
    QString m_error;
};

// The sheet's XML with every number value ("<v>...</v>") in the shortest text that reads back as
// the same double: the writer prints 16 significant digits, so 88.43 would stand in the file as
// 88.43000000000001. Values that are no number stay as they are.
QByteArray ShortestNumberValues(const QByteArray& xml)
{
    static const QByteArray open = "<v>", close = "</v>";
    QByteArray out;
    out.reserve(xml.size());
    // Everything before from is already in out. Each turn copies up to and including an opening
    // tag, then the value; from is left on the closing tag, which goes out with the next stretch
    // or the tail.
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = xml.indexOf(open, from);
        const qsizetype end = start < 0 ? -1 : xml.indexOf(close, start + open.size());
        if (end < 0)
            break;
        const qsizetype first = start + open.size();
        out.append(xml.constData() + from, first - from);
        const char* begin = xml.constData() + first;
        const char* last = xml.constData() + end;
        double value = 0;
        // The whole text between the tags has to parse: "12abc" stops early, parsed.ptr differs
        // from last, and the text is kept. Neither from_chars nor to_chars depends on the locale.
        const std::from_chars_result parsed = std::from_chars(begin, last, value);
        // The shortest form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308.
        char text[32];
        std::to_chars_result shortest{text, std::errc::invalid_argument};
        if (parsed.ec == std::errc() && parsed.ptr == last && std::isfinite(value))
            shortest = std::to_chars(text, text + sizeof text, value);
        if (shortest.ec == std::errc())
            out.append(text, shortest.ptr - text);
        else
            out.append(begin, last - begin);
        from = end;
    }
    out.append(xml.constData() + from, xml.size() - from);
    return out;
}

// Rewrites the first sheet of the package at path with ShortestNumberValues.
bool ShortenSheetNumbers(const QString& path, QString& error)
{
    static const char* const sheetName = "xl/worksheets/sheet1.xml";
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    // The message belongs to the archive, so it is copied before zip_discard frees it. Discarding
    // drops the pending changes and leaves the file as it was.
    const auto fail = [&] {
        error = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return false;
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip marks in valid which fields it filled in; size, the unpacked length, and index are
    // both needed below.
    if (zip_stat(zip, sheetName, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_INDEX))
        return fail();
    QByteArray xml(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t* file = zip_fopen_index(zip, stat.index, 0);
    if (!file)
        return fail();
    const zip_int64_t read = zip_fread(file, xml.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size))
        return fail();
    const QByteArray shortened = ShortestNumberValues(xml);
    if (shortened != xml) {
        // The buffer stays ours and alive until zip_close has written it.
        zip_source_t* source = zip_source_buffer(zip, shortened.constData(), zip_uint64_t(shortened.size()), 0);
        if (!source)
            return fail();
        // On success the archive takes over the source and frees it; only after a failed replace
        // does it have to be freed here.
        if (zip_file_replace(zip, stat.index, source, 0) != 0) {
            zip_source_free(source);
            return fail();
        }
    }
    // The changed package is written here. A failed zip_close leaves the archive open, which is
    // why fail() can still read its error and discard it.
    if (zip_close(zip) != 0)
        return fail();
    return true;
}

// Puts the headers in row 0 and the records from row 1, top to bottom as the workbook's row-by-row
// mode demands. The first cell that fails ends the run, and afterRow isn't called for that row.
template <typename Record>
bool WriteRows(TXlsxBook& book, const TColumns<Record>& columns, const std::vector<Record>& records,
               const std::function<void(int)>& afterRow)
{
    for (size_t c = 0; c < columns.size(); ++c)
        if (!book.Put(0, int(c), TextCell(columns[c].header)))
            return false;
    int row = 1;
    for (const Record& record : records) {
        for (size_t c = 0; c < columns.size(); ++c)
            if (!book.Put(row, int(c), columns[c].cell(record)))
                return false;
        if (afterRow)
            afterRow(row);
        ++row;
    }
    return true;
}

template <typename Record>
QStringList HeadersOf(const TColumns<Record>& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << c.header;
    return out;
}

// Gives the column set for lists of TPlanRecord. Batch tasks are another record type, so callers
// handle Dcbatch before coming here; the default branch would give it the jingcai columns.
TColumns<TPlanRecord> PlanColumns(const TBetLogExportKind& kind)
{
    switch (kind.Sheet()) {
    case TBetLogSheet::Dc: return DcExcel(kind.clot);
    case TBetLogSheet::R9: return R9Excel();
    default: return JcExcel(kind.dg);
    }
}
}

// The batch flag counts only for the two DC kinds and is ignored for the others. A kind not named
// here ends as Jc.
TBetLogSheet TBetLogExportKind::Sheet() const
{
    if (clot == LotKind::DcSpf || clot == LotKind::DcSf)
        return batch ? TBetLogSheet::Dcbatch : TBetLogSheet::Dc;
    return clot == LotKind::R9 ? TBetLogSheet::R9 : TBetLogSheet::Jc;
}

// Only the three leading columns depend on clot; the same ten follow in either case.
std::vector<TSheetColumn<TPlanRecord>> DcExcel(int clot)
{
    TColumns<TPlanRecord> columns;
    if (clot == LotKind::DcSf)
        columns = {OrderNumber(), Issue(), Pass()};
    else
        columns = {Issue(), Pass(),
                   {QStringLiteral("过滤种类"), [](const TPlanRecord& r) { return TextCell(r.mkt); }}};
    columns.insert(columns.end(),
                   {Co(), Ratio(), Ca(), Hits(), HitMatches(), Multiple(),
                    {QStringLiteral("预估奖金"), [](const TPlanRecord& r) { return MoneyCell(r.pbs); }},
                    FilteredPrize(), Status(), MadeAt()});
    return columns;
}

std::vector<TSheetColumn<TBatchTask>> DcbatchExcel(int clot)
{
    TColumns<TBatchTask> columns = {
        {QStringLiteral("订单号"), [](const TBatchTask& t) { return WholeCell(t.id); }},
        {QStringLiteral("期号"), [](const TBatchTask& t) { return TextCell(t.i); }},
        {QStringLiteral("过关方式"), [](const TBatchTask& t) { return TextCell(t.cm); }},
    };
    if (clot != LotKind::DcSf)
        columns.push_back({QStringLiteral("过关类型"), [](const TBatchTask& t) { return TextCell(BatchFilterTypeText(t.mkt)); }});
    // The bet amount is ca times the multiple mm: 128 at multiple 5 is written as 640.
    columns.insert(columns.end(),
                   {{QStringLiteral("投注金额"), [](const TBatchTask& t) { return MoneyCell(t.ca * double(t.mm)); }},
                    {QStringLiteral("倍数"), [](const TBatchTask& t) { return WholeCell(t.mm); }},
                    {QStringLiteral("分组"), [](const TBatchTask& t) { return WholeCell(t.gc); }},
                    {QStringLiteral("组内跳场"), [](const TBatchTask& t) { return TextCell(t.gil); }},
                    {QStringLiteral("场次间隔"), [](const TBatchTask& t) { return WholeCell(t.mi); }},
                    {QStringLiteral("中奖总金额"), [](const TBatchTask& t) { return MoneyCell(t.ra); }},
                    {QStringLiteral("任务状态"), [](const TBatchTask& t) { return TextCell(BatchTaskStateText(t.ms)); }},
                    {QStringLiteral("做单时间"), [](const TBatchTask& t) { return KeptCell(t.d); }}});
    return columns;
}

std::vector<TSheetColumn<TPlanRecord>> R9Excel()
{
    return {OrderNumber(),
            Issue(),
            {QStringLiteral("奖金段"),
             [](const TPlanRecord& r) {
                 // A combination plan carries a JSON array in cm, from which the bands are read;
                 // otherwise cm is itself the text. The filter kind column makes the same test,
                 // which keeps the two cells in step.
                 return KeptCell(JsonRead::IsJsonArrayText(r.cm) ? CombinationBands(r.cm) : r.cm);
             }},
            {QStringLiteral("过滤种类"),
             [](const TPlanRecord& r) {
                 return TextCell(JsonRead::IsJsonArrayText(r.cm) ? QStringLiteral("组合参数") : r.mkt);
             }},
            Co(),
            Ratio(),
            Ca(),
            HitMatches(),
            Hits(),
            Multiple(),
            FilteredPrize(),
            Status(),
            MadeAt()};
}

// The two jingcai lists differ in columns and order, so each set is written out whole. In the
// filter list the kind comes from fkt, or from mkt when fkt is empty.
std::vector<TSheetColumn<TPlanRecord>> JcExcel(bool dg)
{
    if (!dg)
        return {OrderNumber(),
                Pass(),
                {QStringLiteral("过关种类"), [](const TPlanRecord& r) { return TextCell(r.fkt.isEmpty() ? r.mkt : r.fkt); }},
                {QStringLiteral("过滤类型"), [](const TPlanRecord& r) { return TextCell(r.sctd); }},
                Co(),
                Ratio(),
                Ca(),
                {QStringLiteral("总投入金额"), [](const TPlanRecord& r) { return MoneyCell(r.cb); }},
                Hits(),
                FilteredPrize(),
                Status(),
                MadeAt()};
    // A cb of 0 counts as not given and the total is worked out: ca 20 at multiple 3 gives 60. The
    // prize is tb when positive, otherwise ra as sent, not multiplied by tm.
    return {OrderNumber(),
            {QStringLiteral("过关方式"),
             [](const TPlanRecord& r) {
                 const QString pass = r.cat == 5 ? PlanRecordText::GgtPassText(r.ggt) : QString();
                 return TextCell(pass.isEmpty() ? r.cm : pass);
             }},
            Co(),
            {QStringLiteral("方案总金额"),
             [](const TPlanRecord& r) { return MoneyCell(r.cb != 0 ? r.cb : r.ca * double(r.tm)); }},
            HitMatches(),
            Hits(),
            Multiple(),
            {QStringLiteral("中奖金额"), [](const TPlanRecord& r) { return MoneyCell(r.tb > 0 ? r.tb : r.ra); }},
            Status(),
            MadeAt()};
}

// Uses the same column functions as WriteBetLogSheet, so the result matches the file's first row.
QStringList BetLogSheetHeaders(const TBetLogExportKind& kind)
{
    return kind.Sheet() == TBetLogSheet::Dcbatch ? HeadersOf(DcbatchExcel(kind.clot)) : HeadersOf(PlanColumns(kind));
}

bool WriteBetLogSheet(const QString& path, const TBetLogExportList& list, const std::function<void(int row)>& afterRow,
                      QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The workbook is made in a private folder, then copied beside path and put in its place.
    const QTemporaryDir work;
    if (!work.isValid())
        return fail(work.errorString());
    // Opened before the rows are built, so a folder that can't be written to is reported early.
    // QSaveFile writes to a temporary file and replaces path only in commit(); any return before
    // that drops it.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    const QString made = work.filePath(QStringLiteral("sheet.xlsx"));
    {
        TXlsxBook book(made);
        if (!book.Ready())
            return fail(QStringLiteral("workbook not created"));
        const bool rows = list.kind.Sheet() == TBetLogSheet::Dcbatch
                              ? WriteRows(book, DcbatchExcel(list.kind.clot), list.tasks, afterRow)
                              : WriteRows(book, PlanColumns(list.kind), list.records, afterRow);
        // Close() stands first so that it runs even when a row failed. The text is then the cell's
        // error, since Put() recorded that first.
        if (!book.Close() || !rows)
            return fail(book.Error());
    }
    if (QString why; !ShortenSheetNumbers(made, why))
        return fail(why);
    QFile sheet(made);
    if (!sheet.open(QIODevice::ReadOnly))
        return fail(sheet.errorString());
    const QByteArray bytes = sheet.readAll();
    if (bytes.isEmpty() || out.write(bytes) != bytes.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

// The search covers the whole string, so "a.xls.bak" stays as chosen, while "report.XLSX" becomes
// "report.XLSX.xlsx".
QString ExportFileName(const QString& chosen)
{
    return chosen.contains(QLatin1String(".xls")) ? chosen : chosen + QStringLiteral(".xlsx");
}

// Tab 2 with entry 1 and user "u1" gives "胜负过关批量过滤_u1"; index -1 on any tab gives just "_u1".
QString BetLogExportName(int selectorIndex, const QString& selectorText, int tab, const QString& user)
{
    QString base = selectorIndex < 0 ? QString() : selectorText;
    if (tab == 2 && selectorIndex == 0)
        base = QStringLiteral("北单批量过滤");
    else if (tab == 2 && selectorIndex == 1)
        base = QStringLiteral("胜负过关批量过滤");
    return base + QLatin1Char('_') + user;
}

QProgressBar* ShowExportProgress(int count, QWidget* owner)
{
    auto* w = new QWidget(owner, Qt::Window | Qt::FramelessWindowHint);
    w->setObjectName(QStringLiteral("ExportProgress"));
    // Closing the window only hides it, so the bar the export still updates stays valid and the
    // caller remains the one to delete it.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setFixedSize(300, 50);
    auto* bar = new QProgressBar(w);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setGeometry(0, 0, 300, 30);
    bar->setTextVisible(false);
    bar->setRange(0, std::max(0, count));
    bar->setValue(0);
    auto* label = new QLabel(QStringLiteral("正在导出,请等待......."), w);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(0, 35, 300, 15);
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // Half of 300 x 50 is taken off to centre the window: on a 1920 x 1080 screen at 0,0 the
    // middle is 959,539 and the window lands at 809,514.
    if (screen)
        w->move(screen->geometry().center() - QPoint(150, 25));
    w->show();
    return bar;
}

// A cancelled dialog or a refused replacement returns before anything is written. WriteBetLogSheet
// isn't asked for its reason, so every failure shows the same text.
void ExportBetLogList(QWidget* owner, const TBetLogExportList& list)
{
    // A name from outside never adds a folder.
    QString offered = list.defaultName;
    // With a separator left in, filePath would point into another folder; "a/b" becomes "a_b".
    offered.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Always the user's documents folder.
    const QString chosen = SelectSaveFile(owner, QStringLiteral("*.xlsx|*.xlsx"), QDir(DocumentsFolder()).filePath(offered),
                                          {QStringLiteral(".xlsx")}, QStringLiteral("xlsx"));
    if (chosen.isEmpty())
        return;
    // The dialog asked about the name as typed; a name that gains ".xlsx" here is asked about too.
    const QString path = ExportFileName(chosen);
    if (path != chosen && QFileInfo::exists(path) && !AskReplaceFile(owner, path))
        return;

    bool saved = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Override cursors stack, so this one has to be taken off exactly once, however the block
        // is left.
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The screen keeps up while the rows go out; input waits until the file is written.
        const auto turn = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
        turn();
        QProgressBar* bar = ShowExportProgress(int(list.Count()), owner);
        // Deletes the window with its bar and label at the end of the block, before the cursor is
        // restored and before a message box opens.
        const std::unique_ptr<QWidget> progress(bar->window());
        saved = WriteBetLogSheet(path, list, [&](int row) {
            bar->setValue(row);
            turn();
        });
    }
    if (saved)
        ShowSuccessBox(owner, QStringLiteral("导出成功！") + QDir::toNativeSeparators(path));
    else
        ShowErrorBox(owner, QStringLiteral("导出失败，请再次尝试！"));
}
