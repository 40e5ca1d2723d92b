/*
 * Edits a small table of minimum and maximum values and turns it into the text codepick. Showing
 * the dialog reads the text stored in UserSettings under xflag and lays it out in rows, so Setflag
 * has to run before the dialog is shown. Grid clicks and the confirm button first ask the delegate
 * to write back an editor that is still open, because Cell sees only what has reached the grid
 * items. Confirming rebuilds the text from the rows, stores it under the same key and closes with
 * mrOk.
 */
#include "ui/codes/frmPickCode.h"

#include "base/state/uAppVar.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

// Decimal-number editors for every cell; keeps the open editor so "提取" can take its text.
class TPickCodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* ed = new QLineEdit(parent);
        ed->setAlignment(Qt::AlignCenter);
        // Lets through digits with at most one point, such as "12", "1.5", "." or nothing. Neither
        // "," nor "=" can be typed, which keeps the separators of the stored text unambiguous.
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), ed));
        m_editor = ed;
        m_index = index;
        return ed;
    }
    // Every cell centred, however it was filled.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
    // Writes an open editor's text into its cell.
    void CommitOpenEditor(QAbstractItemModel* model) const
    {
        // The pointer turns null once the editor is destroyed and the index turns invalid once its
        // row is gone, so this does nothing when no edit is left.
        if (m_editor && m_index.isValid())
            setModelData(m_editor, model, m_index);
    }

private:
    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_index;
};

TfmPickCode::TfmPickCode(QWidget* owner)
    : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmPickCode"));
    setWindowTitle(QStringLiteral("号码提取"));
    setClientSize(377, 241);
    QWidget* client = clientArea();

    spsknlbl1 = new QLabel(QStringLiteral("根据预估奖金范围"), client);
    spsknlbl1->setObjectName(QStringLiteral("spsknlbl1"));
    SetSkin(spsknlbl1, QStringLiteral("label"));
    spsknlbl1->setGeometry(16, 8, 200, 20);

    AdvStringGrid1 = new QTableWidget(client);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setGeometry(16, 32, 345, 157);
    AdvStringGrid1->setColumnCount(2);
    AdvStringGrid1->setHorizontalHeaderLabels({QStringLiteral("最小值"), QStringLiteral("最大值")});
    AdvStringGrid1->setColumnWidth(0, 170);
    AdvStringGrid1->setColumnWidth(1, 170);
    AdvStringGrid1->horizontalHeader()->setFixedHeight(25);
    AdvStringGrid1->verticalHeader()->hide();
    AdvStringGrid1->verticalHeader()->setDefaultSectionSize(25);
    AdvStringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdvStringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    FDelegate = new TPickCodeDelegate(AdvStringGrid1);
    AdvStringGrid1->setItemDelegate(FDelegate);
    AdvStringGrid1->setRowCount(4);
    connect(AdvStringGrid1, &QTableWidget::cellClicked, this, [this] { GridClick(); });

    btnok->setText(QStringLiteral("提取"));
    // The click must not close the dialog by itself; btnokClick does that after storing the text.
    btnok->setModalResult(mrNone);
    btnok->setGeometry(100, 203, 75, 25);
    btncancel->setGeometry(202, 203, 75, 25);
    connect(btnok, &QPushButton::clicked, this, &TfmPickCode::btnokClick);
}

void TfmPickCode::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    LoadRanges();
}

QString TfmPickCode::Cell(int col, int row) const
{
    // An untouched cell has no item at all, so it reads as empty, like a cell holding only blanks.
    const QTableWidgetItem* it = AdvStringGrid1->item(row, col);
    return it ? it->text().trimmed() : QString();
}

namespace {
void setPickCell(QTableWidget* grid, int col, int row, const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    it->setTextAlignment(Qt::AlignCenter);
    grid->setItem(row, col, it);
}
}

void TfmPickCode::LoadRanges()
{
    AdvStringGrid1->clearContents();
    QString stored;
    if (UserSettings.is_object()) {
        const auto it = UserSettings.find(xflag.toStdString());
        if (it != UserSettings.end() && it->is_string())
            stored = QString::fromStdString(it->get<std::string>());
    }
    if (stored.isEmpty()) {
        AdvStringGrid1->setRowCount(4);
        return;
    }
    const QStringList items = stored.split(QLatin1Char(','));
    // One row per range and a free row.
    AdvStringGrid1->setRowCount(int(items.size()) + 1);
    for (int i = 0; i < items.size(); ++i) {
        const qsizetype eq = items[i].indexOf(QLatin1Char('='));
        // A piece without "=" is taken as a minimum with no maximum. For "1.5=3,10" the rows
        // become 1.5 and 3, then 10 and blank, with a third row left free.
        setPickCell(AdvStringGrid1, 0, i, eq < 0 ? items[i] : items[i].left(eq));
        setPickCell(AdvStringGrid1, 1, i, eq < 0 ? QString() : items[i].mid(eq + 1));
    }
}

void TfmPickCode::GridClick()
{
    FDelegate->CommitOpenEditor(AdvStringGrid1->model());
    const int last = AdvStringGrid1->rowCount() - 1;
    // With four rows last is 3, and a filled minimum there sets the count to 5. A grid without
    // rows gives last = -1 and gets one row.
    if (last < 0 || !Cell(0, last).isEmpty())
        AdvStringGrid1->setRowCount(last + 2);
}

void TfmPickCode::btnokClick()
{
    FDelegate->CommitOpenEditor(AdvStringGrid1->model());
    QStringList items;
    for (int r = 0; r < AdvStringGrid1->rowCount(); ++r) {
        // A row counts only by its minimum: rows (1.5, 3), (blank, 9) and (10, blank) give
        // "1.5=3,10=".
        const QString low = Cell(0, r);
        if (!low.isEmpty())
            items << low + QLatin1Char('=') + Cell(1, r);
    }
    codepick = items.join(QLatin1Char(','));
    // Storing by key needs an object, so any other kind of value is replaced by an empty one
    // first.
    if (!UserSettings.is_object())
        UserSettings = Json::object();
    UserSettings[xflag.toStdString()] = codepick.toStdString();
    done(mrOk);
}
