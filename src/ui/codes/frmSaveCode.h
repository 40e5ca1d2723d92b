#pragma once
// The save-code dialogs: the user picks the line format (and, for single-match codes, whether
// to split the codes over several files) before codes are saved to a text file. Every dialog
// starts from its defaults: the first format selected, everything in one file.
//
// TSaveFormatDialog holds the format group shared by all of them; TDcSaveCodeDialog adds the
// split tabs of the single-match dialogs. Tfmsavecode is the single-match win/draw/lose dialog.

#include "ui/kit/frmBase.h"

#include <vector>

class QGroupBox;
class QRadioButton;
class QSpinBox;
class QTabBar;

class TSaveFormatDialog : public TfrmBase {
    Q_OBJECT
public:
    explicit TSaveFormatDialog(QWidget* owner = nullptr);

    QGroupBox* grpformat;   // "      保存格式"

    int scodetype = 0;

    // The radio button of a format code (nullptr when the dialog has none).
    QRadioButton* FormatButton(int code) const;
    // The code of the selected format (the first option's when none is selected).
    int SelectedFormat() const;
    void done(int result) override;

protected:
    void AddFormat(int code, const QString& caption);
    // Places the rows above the group (height top), the group with its visible options and the
    // buttons under it, and sizes the window to them.
    void LayoutForm(int top = 8);
    // Reads the dialog's answer into its public fields; called when it closes with OK.
    virtual void Confirm();

private:
    std::vector<std::pair<int, QRadioButton*>> m_formats;
};

// Single-match dialogs: the tabs " 保  存 " (one file) and " 拆分保存 " (split) and the line
// "每" [count] "注，保存到一个文本文件" shown on the split tab.
class TDcSaveCodeDialog : public TSaveFormatDialog {
    Q_OBJECT
public:
    explicit TDcSaveCodeDialog(QWidget* owner = nullptr);

    QTabBar* tabsave;
    QWidget* pnlsplit;
    QSpinBox* spnpagenum;

    int smode = 0;      // 0 one file, 1 split
    int spagenum = 0;   // codes per file when split, else 0

    // The number box takes 1 up to count; its value becomes count.
    void SetCodeCount(int count);

protected:
    void Confirm() override;
    virtual void TabChanged(int index);
    void LayoutDc();
};

class Tfmsavecode : public TDcSaveCodeDialog {
    Q_OBJECT
public:
    explicit Tfmsavecode(QWidget* owner = nullptr);

    QLabel* lblhint;   // "推荐使用爱彩网格式，各大网站通用", on the first tab only

protected:
    void TabChanged(int index) override;
};

// Shows the dialog with the number box set to count; on OK sets smode and spagenum and returns
// 200 + the format code, otherwise -1 leaving the outs untouched.
int ShowDcSaveCodeDialog(int count, int& smode, int& spagenum);

// Runs a single-match dialog the way the three opening functions do.
int RunDcSaveCodeDialog(TDcSaveCodeDialog& dialog, int count, int& smode, int& spagenum);
