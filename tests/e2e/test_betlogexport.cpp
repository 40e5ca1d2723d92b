// The bet log's "导出excel" under a real X server: the button clicked with the real pointer, the
// file written while the progress window shows, and the success box naming it.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XlsxSheet.h"
#include "XvfbDisplay.h"

#include "records/frmBetLog.h"
#include "records/uBetLogExport.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uPageNav.h"

#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

class BetLogExportE2E : public RecordsFixture {};

TEST_F(BetLogExportE2E, ClickedWrittenAndTold)
{
    E2E_NEEDS_DISPLAY();
    UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("投注记录.xlsx"));
    CurLotType = LotKind::DcSpf;
    TfmBetLog w;
    waitJob(w.LoadJob());

    bool told = false;
    ui->answerDialog([&](QDialog* d) {
        EXPECT_EQ(d, &w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        // Two months back: every demo plan of the single-match list, several pages of it.
        w.dtp1->setDate(w.dtp1->minimumDate());
        waitJob(w.LoadJob());
        EXPECT_GT(w.nav->fc, TfmBetLog::PageSize);

        // The progress window as the export shows it: borderless, centred, the bar over its label.
        {
            QProgressBar* bar = ShowExportProgress(w.RecordCount(), &w);
            const std::unique_ptr<QWidget> progress(bar->window());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(progress.get()));
            bar->setValue(w.RecordCount() / 2);
            EXPECT_EQ(progress->size(), QSize(300, 50));
            EXPECT_TRUE(progress->windowFlags() & Qt::FramelessWindowHint);
            const QPoint off = progress->frameGeometry().center() - w.screen()->geometry().center();
            EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
            auto* label = progress->findChild<QLabel*>(QStringLiteral("Label1"));
            EXPECT_TRUE(label && label->text() == QStringLiteral("正在导出,请等待......."));
            Shot(progress.get(), "betlogexport_progress");
        }

        ui->answerFile(path);
        ui->answerDialog([&](QDialog* box) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
            Shot(box, "betlogexport_done");
            told = true;
            return 0;
        });
        ClickOn(w.btndownexcel);
        EXPECT_TRUE(QTest::qWaitFor([&] { return told && w.btndownexcel->isEnabled(); }, 20000));
        Shot(&w, "betlogexport_log");
        return 0;
    });
    UiServices::instance().execDialog(&w);
    EXPECT_TRUE(told);
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("导出成功！") + path));
    const auto sheet = ReadXlsx(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->shown(1, 1), QStringLiteral("期号"));
    EXPECT_EQ(sheet->rows, w.nav->fc + 1);   // every page, not only the one on screen
    EXPECT_EQ(ui->unexpected(), 0);
}
}
