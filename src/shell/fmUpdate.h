#pragma once
// The update dialog: the notes of the offered versions, the package download with its progress
// bar, and declining with the choice not to be offered these versions again.
//
// Ends with mrOk once the package has been downloaded completely to zipfile, with mrCancel when
// the user declined (a running download is stopped first).

#include "ui/kit/frmBase.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TUpdaterDown;

class TfmUpdate : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmUpdate(QWidget* owner = nullptr);
    ~TfmUpdate() override;

    QLabel* spsknlbl1;
    QFrame* spsknpnl1;
    QPlainTextEdit* spsknmmo1;
    QProgressBar* pb1;
    SkinCheckBox* chkNnDownVersion;

    // Set before the dialog is shown.
    QString downurl;   // the package address
    QString zipfile;   // the local file the package is downloaded to

    // The running download, if any.
    TUpdaterDown* Downloader() const { return FDown; }

    // Ends the dialog as "取消" does.
    void reject() override;

private:
    void btnokClick();
    void btncancelClick();
    void chkNnDownVersionClick();
    void DownLoadOk();
    void DownLoadError();
    void AbortDownload();

    QPointer<TUpdaterDown> FDown;
};
