#pragma once
// Clicks with the real pointer, for the tests under a private X server: the pointer is moved
// onto the point first, so the widgets get the enter and hover events a user's click brings.
#include <QCursor>
#include <QPoint>
#include <QProcess>
#include <QTest>
#include <QWidget>

// Moves the real pointer onto a point of w and lets the window system's events arrive.
inline void PointAt(QWidget* w, QPoint at)
{
    QCursor::setPos(w->mapToGlobal(at));
    QTest::qWait(60);
}

// Moves the real pointer onto a point of w and clicks there.
inline void ClickAt(QWidget* w, QPoint at)
{
    PointAt(w, at);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::qWait(60);
}

// Moves the real pointer onto the middle of w and clicks there.
inline void ClickOn(QWidget* w)
{
    ClickAt(w, QPoint(w->width() / 2, w->height() / 2));
}

// Turns the real wheel one notch over a point of w: towards the user (down) or away from them.
inline void WheelAt(QWidget* w, QPoint at, bool down)
{
    PointAt(w, at);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), down ? QStringLiteral("5") : QStringLiteral("4")});
}

// Presses a control with the real pointer through the X server, as a user does: the pointer is
// moved there (waiting until it is) and the button pressed and released, so the click goes to
// whatever the screen shows at that point and a hidden control cannot take it. The caller waits
// for what the press does. (A press at the place of one within the double-click time is a
// double click.)
inline void PressWithThePointer(QWidget* w)
{
    const QPoint at = w->mapToGlobal(w->rect().center());
    // Only a real move is waited for: a move onto the pointer's own place never arrives.
    if (QCursor::pos() != at)
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                     QString::number(at.x()), QString::number(at.y())});
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}
