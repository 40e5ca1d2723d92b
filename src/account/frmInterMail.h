#pragma once
// The inter-mail box: the signed-in user's messages five to a page; clicking a title unfolds the
// message under its row and marks an unread one read; the delete cell removes a message. After a
// deletion or a marking the main window's mail picture follows the service's count of unread
// messages.

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"
#include "api/Mail.h"

#include <QList>

class QPlainTextEdit;
class QTableWidget;
class TPageNav;

class Tfmmailinside : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int PageSize = 5;
    // Grid columns: 0 (no width), time, sender, title, delete, then id, status, text (hidden).
    enum Column { colNone = 0, colTime, colSender, colTitle, colDelete, colId, colStatus, colText };

    explicit Tfmmailinside(QWidget* owner = nullptr);
    ~Tfmmailinside() override;

    // Shows the box modally.
    static void Execute(QWidget* owner);

    QTableWidget* grd1;
    TPageNav* nav;   // l1, the navigation buttons and cb1; CurPage, fp and fc
    QList<QPlainTextEdit*> lstmemo;   // the message texts of the page, one per message

    int expandrow = 0;   // the grid row whose message is unfolded (message rows count from 1)

    int CurPage() const;
    // Sends type 0 for CurPage and waits for the answer.
    void LoadPage();
    // A click on a cell of the grid (row counted from 1 for the first message row).
    void grd1ClickCell(int ARow, int ACol);
    // Requests sent so far, by type (tests).
    int RequestsSent(int type) const { return FSent[type]; }
    // The message grid row (from 1) of message k on the page (from 0).
    static int MessageRow(int k) { return 2 * k + 1; }

private:
    void FormCreate();
    // Forgets the counts and loads page 1.
    void LoadFirstPage();
    // Runs one mail request made by api/Mail (of the given type) and waits for its answer.
    void Send(int type, TJsonReqJob* job);
    void OnLoadDone(const TMailResult& result);
    void OnCountDone(const TMailResult& result, bool reload);
    void CollapseAll();
    void Expand(int row);
    QString CellText(int row, int col) const;

    int FSent[4] = {0, 0, 0, 0};
};
