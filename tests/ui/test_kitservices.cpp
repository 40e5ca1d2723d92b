/*
 * Drives the save and open file pickers, the browser helper, the shared message boxes and the
 * screen facts without a person at the screen. A scripted UiServices takes the place of the real
 * one, so an answer has to be queued before the call that asks for it. The helper then runs as
 * usual, and the test reads back what was asked and opened. Tests that swap the services by hand
 * put the previous ones back at the end.
 */
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/ScreenFacts.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SaveDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UiServices takes ownership on install; ui only borrows the object and is valid until
        // TearDown puts the previous services back.
        auto s = std::make_unique<ScriptedUiServices>();
        ui = s.get();
        previous = UiServices::install(std::move(s));
    }
    void TearDown() override { UiServices::install(std::move(previous)); }

    QString save(const QString& typed)
    {
        ui->answerFile(typed);
        return SelectSaveFile(nullptr, QStringLiteral("文本文件 (*.txt)|*.txt|全部文件 (*.*)|*.*"),
                              QStringLiteral("codes"), {QStringLiteral(".txt")}, QStringLiteral(".txt"));
    }

    ScriptedUiServices* ui = nullptr;
    std::unique_ptr<UiServices> previous;
    QTemporaryDir dir;
};

TEST_F(SaveDialog, AddsTheExtensionOnlyToANameWithoutDot)
{
    const QString d = dir.path();
    EXPECT_EQ(save(d + "/codes"), d + "/codes.txt");
    EXPECT_EQ(save(d + "/codes.csv"), d + "/codes.csv");
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("a.b")));
    // Only the file name is searched for a dot: the one in folder "a.b" does not count, so ".txt"
    // is still added.
    EXPECT_EQ(save(d + "/a.b/codes"), d + "/a.b/codes.txt");
    // An empty answer stands for a cancelled dialog and stays empty instead of becoming ".txt".
    EXPECT_EQ(save(QString()), QString());
    // The "caption|pattern" pairs reach the dialog as captions alone, joined by ";;" as Qt
    // expects.
    EXPECT_EQ(ui->asked().at(0).text, QStringLiteral("文本文件 (*.txt);;全部文件 (*.*)"));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(SaveDialog, AsksBeforeOverwriting)
{
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Queued before save() queues the file name, although the file dialog is asked first: the two
    // kinds of answer do not block each other.
    ui->answerDialog(mrNo);
    EXPECT_EQ(save(path), QString());
    ui->answerDialog(mrYes);
    EXPECT_EQ(save(path), path);
    // Two saves, each asking for a file and then for the overwrite, so entry 1 is the first
    // overwrite question.
    ASSERT_EQ(ui->asked().size(), 4u);
    EXPECT_TRUE(ui->asked().at(1).text.contains(QStringLiteral("请问是否要覆盖文件 “%1” ？").arg(path)));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(SaveDialog, OpenPassesTheFilter)
{
    ui->answerFile(QStringLiteral("/x/y.txt"));
    EXPECT_EQ(SelectOpenFile(nullptr, QStringLiteral("文本文件 (*.txt)|*.txt")), QStringLiteral("/x/y.txt"));
    EXPECT_EQ(ui->asked().at(0).text, QStringLiteral("文本文件 (*.txt)"));
}

TEST(Browser, OpenInBrowserOpensOnlyWebAddresses)
{
    auto* scripted = new ScriptedUiServices;
    auto previous = UiServices::install(std::unique_ptr<UiServices>(scripted));
    EXPECT_TRUE(OpenInBrowser(QStringLiteral("http://127.0.0.1:8080/user/getpwd?name=%E4%B8%AD a")));
    EXPECT_TRUE(OpenInBrowser(QStringLiteral("HTTPS://example.test/help/index/11#tab11_1")));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "", "/usr/bin/xterm", "http://"})
        EXPECT_FALSE(OpenInBrowser(QString::fromUtf8(refused))) << refused;
    ASSERT_EQ(scripted->openedUrls().size(), 2);
    EXPECT_TRUE(scripted->openedUrls()[0].startsWith(QStringLiteral("http://127.0.0.1:8080/user/getpwd?name=")));
    // The returned pointer is dropped here, which destroys the scripted services; scripted must
    // not be used after this line.
    UiServices::install(std::move(previous));
}

// The shared helpers' boxes are standard message boxes, answered through UiServices; their
// files and addresses open through UiServices too.
TEST(Browser, SharedHelpersReachTheUserThroughUiServices)
{
    ScopedScriptedUi ui;
    const auto clickNo = [](QDialog* d) {
        static_cast<QMessageBox*>(d)->button(QMessageBox::No)->click();
        return d->result();
    };
    ui->answerDialog(clickNo);
    EXPECT_EQ(TShareFunc::ShowQuestion(QStringLiteral("要继续吗？"), TShareFunc::MB_YESNOCANCEL), TShareFunc::IDNO);
    ui->answerDialog(QMessageBox::Yes);
    EXPECT_EQ(TShareFunc::ShowQuestion(QStringLiteral("要继续吗？"), TShareFunc::MB_YESNO), TShareFunc::IDYES);
    // Closing the box without a button gives IDCANCEL, even though only yes and no were offered.
    ui->answerDialog(QDialog::Rejected);
    EXPECT_EQ(TShareFunc::ShowQuestion(QStringLiteral("要继续吗？"), TShareFunc::MB_YESNO), TShareFunc::IDCANCEL);
    ui->answerDialog(QMessageBox::Ok);
    TShareFunc::ShowError(QStringLiteral("出错了"));
    ASSERT_EQ(ui->asked().size(), 4u);
    EXPECT_EQ(ui->asked()[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(ui->asked()[0].text.split(QLatin1Char('\n')).size(), 4);   // the text and three buttons
    EXPECT_TRUE(ui->asked()[0].text.startsWith(QStringLiteral("要继续吗？")));
    EXPECT_TRUE(ui->asked()[3].text.startsWith(QStringLiteral("出错了")));
    EXPECT_EQ(ui->unexpected(), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.txt"));
    TShareFunc::Write2TextFile(file, QStringLiteral("1"));
    EXPECT_TRUE(TShareFunc::OpenTxtFile(file));
    EXPECT_TRUE(TShareFunc::OpenURL(QStringLiteral("https://example.test/help")));
    EXPECT_FALSE(TShareFunc::OpenURL(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(ui->openedFiles(), QStringList{file});
    EXPECT_EQ(ui->openedUrls(), QStringList{QStringLiteral("https://example.test/help")});
}

TEST(ScreenFacts, PrimaryScreenAsTheApplicationSeesIt)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const MachineFacts::ScreenInfo info = MachineFacts::PrimaryScreen();
    // QScreen reports device-independent pixels, so on a scaled display these are not the physical
    // ones.
    EXPECT_EQ(info.width, screen->geometry().width());
    EXPECT_EQ(info.height, screen->geometry().height());
    EXPECT_EQ(info.depth, screen->depth());
}
