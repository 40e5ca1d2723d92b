// Qt's own dialogs speak the program's language.
#include "app/AppEntry.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(QtTranslations, FileDialogAndStandardButtonsInChinese)
{
    // Comes before the dialogs are built, so that their texts are looked up through the installed
    // translators.
    ASSERT_TRUE(AppEntry::InstallQtTranslations(*qApp));
    QFileDialog dialog(nullptr, QStringLiteral("打开"));
    // A native dialog would have no Qt labels for findChild to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_TRUE(lookIn && fileName);
    for (const QString& text : {lookIn->text(), fileName->text()}) {
        EXPECT_FALSE(text.contains(QStringLiteral("Look in")) || text.contains(QStringLiteral("File name")))
            << text.toStdString();
        // 0x4E00 is where the main block of Chinese characters begins; one such character is
        // enough, as punctuation may lie below it.
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4e00; }))
            << text.toStdString();
    }
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // Without the mnemonic mark, an untranslated "&Cancel" is caught too.
    EXPECT_NE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
}
