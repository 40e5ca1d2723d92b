#pragma once
// The about box: the program's version and release date under its logo.

#include "ui/kit/frmBase.h"

class QLabel;

class TfmAbout : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* owner = nullptr);

    // Shows the box modally and frees it (the main window's "关于").
    static void Execute(QWidget* owner);

    static const QString Version;       // "2.5.5"
    static const QString ReleaseDate;   // "2015-01-28 14:20:32"

    QLabel* imglogo;
    QLabel* AdvEdit2;   // version
    QLabel* AdvEdit1;   // release date

    // The program's logo, drawn for it.
    static QPixmap DrawLogo(const QSize& size);

private:
    void FormCreate();
};
