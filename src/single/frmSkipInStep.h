#pragma once
// The batch frame's skip-in-group dialog " 组内跳场": how many matches a group passes over before
// its first member and between each two members. Twelve one-digit spin edits (spndt1 ..
// spndt12); the first chipmode (the group's matches, N of N串1) are enabled, the rest disabled.
// strvalue reads the enabled edits joined by "," ("0,1,0,0") and writes them from such a list (an
// entry that is missing or no number gives 0; edits above chipmode get 0). OK (mrOk) or Cancel
// of the base dialog. Main thread.

#include "ui/kit/frmBase.h"

#include <QList>
#include <QString>

class QSpinBox;

class TfmSkipInStep : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int EditCount = 12;

    explicit TfmSkipInStep(QWidget* owner = nullptr);

    int chipmode() const { return Fchipmode; }
    void Setchipmode(int value);
    QString strvalue() const;
    void Setstrvalue(const QString& value);

    // spndt1 .. spndt12.
    QList<QSpinBox*> Edits;

private:
    int Fchipmode = 4;
};
