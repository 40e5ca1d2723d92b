#pragma once
// What a user does on a play page with the real pointer, for the tests under a private X server:
// a click on an item of the main window's picture bar, text typed into an edit, an issue chosen
// from an issue box's list, and the issue-change reminder answered on its "确定".
#include "PictureBarHeight.h"
#include "RealPointer.h"
#include "TestSupport.h"

#include "shell/frmMain.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/UiServices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Clicks into an edit and replaces its text by typing.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    ClickOn(edit);
    EXPECT_TRUE(edit->hasFocus()) << edit->objectName().toStdString();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::qWait(20);
}

// Clicks item (1 single-match ... 5 jingcai proxy buying) of the picture bar in the layout on show.
inline void ClickBarItem(TfrmMain& win, int item)
{
    const int y = PictureBarHeightOf(item);
    ASSERT_GE(y, 0) << "no item " << item << " on the bar";
    ClickAt(win.imgbar, QPoint(20, y));
}

// Opens the issue box's list with the pointer and clicks its entry at index.
inline void ChooseIssue(QComboBox* box, int index)
{
    ClickAt(box, QPoint(box->width() / 2, box->height() / 2));
    QAbstractItemView* view = box->view();
    ASSERT_EVENTUALLY(view->isVisible(), 3000);
    const QRect r = view->visualRect(box->model()->index(index, 0));
    ClickAt(view->viewport(), r.center());
}

// The next dialog is the issue-change reminder naming what; it is answered with the pointer on
// "确定".
inline void AnswerIssueReminder(ScopedScriptedUi& ui, const QString& what)
{
    ui->answerDialog([what](QDialog* d) {
        auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(mrCancel);
        EXPECT_TRUE(dlg->msg->text().contains(what));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        ClickAt(dlg->btnok, dlg->btnok->rect().center());
        return dlg->result();
    });
}
