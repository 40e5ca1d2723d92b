/*
 * Builds the update dialog and steers one package download from it. btnokClick creates the
 * downloader and hands it the progress bar and two callbacks: success ends the dialog with mrOk,
 * failure shows a message and lets the user try again. Cancelling goes through btncancelClick,
 * which stops the download, records the declined versions in LocalSettings if the box is ticked,
 * and ends with mrCancel.
 */
#include "shell/fmUpdate.h"

#include "ui/kit/frmMessageBox.h"
#include "base/state/uAppVar.h"
#include "shell/uUpdater.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TfmUpdate::TfmUpdate(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmUpdate"));
    setWindowTitle(QStringLiteral("  新版本升级"));
    setClientSize(626, 395);
    QWidget* client = clientArea();

    spsknlbl1 = new QLabel(client);
    spsknlbl1->setObjectName(QStringLiteral("spsknlbl1"));
    SetSkin(spsknlbl1, QStringLiteral("label"));
    spsknlbl1->setGeometry(12, 8, 600, 18);
    spsknlbl1->hide();

    spsknpnl1 = new QFrame(client);
    spsknpnl1->setObjectName(QStringLiteral("spsknpnl1"));
    spsknpnl1->setFrameShape(QFrame::StyledPanel);
    spsknpnl1->setGeometry(10, 10, 606, 290);
    auto* panelLayout = new QVBoxLayout(spsknpnl1);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->setSpacing(0);
    auto* panelCaption = new QLabel(QStringLiteral("  新版本更新内容："), spsknpnl1);
    panelCaption->setObjectName(QStringLiteral("spsknpnl1Caption"));
    panelCaption->setFixedHeight(24);
    panelCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    panelLayout->addWidget(panelCaption);
    spsknmmo1 = new QPlainTextEdit(spsknpnl1);
    spsknmmo1->setObjectName(QStringLiteral("spsknmmo1"));
    spsknmmo1->setReadOnly(true);
    spsknmmo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    spsknmmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    spsknmmo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panelLayout->addWidget(spsknmmo1);

    pb1 = new QProgressBar(client);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setGeometry(10, 312, 606, 20);

    chkNnDownVersion = new SkinCheckBox(QStringLiteral("勾选框后点击取消此版本不再提示升级"), client);
    chkNnDownVersion->setObjectName(QStringLiteral("chkNnDownVersion"));
    chkNnDownVersion->setGeometry(10, 352, 330, 22);

    btnok->setText(QStringLiteral("开始升级"));
    // The dialog has to stay open while the package downloads; DownLoadOk ends it.
    btnok->setModalResult(mrNone);
    btnok->setGeometry(420, 350, 90, 27);
    // "取消" ends the dialog itself, after its own work.
    btncancel->setModalResult(mrNone);
    btncancel->setGeometry(526, 350, 90, 27);

    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
    connect(chkNnDownVersion, &QCheckBox::toggled, this, [this] { chkNnDownVersionClick(); });
}

// The download's callbacks hold a plain this, so a download still running is aborted when the
// dialog is destroyed.
TfmUpdate::~TfmUpdate() { AbortDownload(); }

void TfmUpdate::reject() { btncancelClick(); }

void TfmUpdate::chkNnDownVersionClick() { btnok->setEnabled(!chkNnDownVersion->isChecked()); }

void TfmUpdate::btnokClick()
{
    // Starting an upgrade withdraws earlier refusals at once, whether or not the download then
    // succeeds.
    LocalSettings["UnDownVersion"] = Json::array();
    btnok->setEnabled(false);
    // Unticking the box enables btnok, which would allow a second download beside the running one.
    chkNnDownVersion->setEnabled(false);
    pb1->setValue(0);
    auto* down = new TUpdaterDown(true);
    down->URl = downurl;
    down->zipfile = zipfile;
    down->ProgressBar = pb1;
    down->onOk = [this] { DownLoadOk(); };
    down->onError = [this] { DownLoadError(); };
    // Set before Start: a callback that ran inside Start would clear FDown, and assigning it
    // afterwards would bring back an ended download.
    FDown = down;
    down->Start();
}

void TfmUpdate::btncancelClick()
{
    AbortDownload();
    if (chkNnDownVersion->isChecked()) {
        Json& declined = LocalSettings["UnDownVersion"];
        if (declined.is_array()) {
            // Merges without duplicates: with A and B declined and B and C offered, the list
            // becomes A, B, C.
            for (const Json& v : OfferedVersions) {
                bool known = false;
                for (const Json& d : declined)
                    known = known || d == v;
                if (!known)
                    declined.push_back(v);
            }
        } else {
            // Also taken at the first refusal, since looking up a missing key yields null, which
            // is not an array.
            declined = OfferedVersions.is_array() ? OfferedVersions : Json::array();
        }
    }
    done(mrCancel);
}

void TfmUpdate::AbortDownload()
{
    // The QPointer is null once the downloader has been deleted, so Abort is not called on a dead
    // object.
    if (FDown)
        FDown->Abort();
    FDown = nullptr;
}

void TfmUpdate::DownLoadOk()
{
    // Forgotten before the dialog ends, so that the destructor does not abort a finished download.
    FDown = nullptr;
    done(mrOk);
}

void TfmUpdate::DownLoadError()
{
    FDown = nullptr;
    ShowErrorBox(nullptr, QStringLiteral("升级包下载失败!"));
    btnok->setEnabled(true);
}
