/*
 * Sets up the shared code list for handicap and mixed plays: the base constructor gets true for
 * its twin layout, and this one adds the row of notes that the base leaves null.
 */
#include "records/frmProjInfoJchhDs.h"

#include "ui/kit/SkinFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TfmProjInfoJchhDs::TfmProjInfoJchhDs(QWidget* owner) : TfmProjInfoJcDs(owner, true)
{
    clot = 10;
    // What the handicap words of the two plays mean.
    m_notes = new QWidget(clientArea());
    m_notes->setObjectName(QStringLiteral("pnlNotes"));
    auto* row = new QVBoxLayout(m_notes);
    row->setContentsMargins(8, 2, 8, 4);
    row->setSpacing(2);
    const char* names[2] = {"AdvPanel3", "AdvPanel4"};
    // With +1 for the home side a 1:1 draw counts as 2:1, a home win, so that pick means the home
    // side does not lose; with -1 it counts as 0:1, an away win.
    const QString texts[2] = {QStringLiteral("[主不败]  =  让球胜平负(+1)下的[主胜]"),
                              QStringLiteral("[主不胜]  =  让球胜平负(-1)下的[客胜]")};
    const QPixmap picture = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16);
    for (int k = 0; k < 2; ++k) {
        auto* note = new QWidget(m_notes);
        note->setObjectName(QString::fromLatin1(names[k]));
        auto* line = new QHBoxLayout(note);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        auto* icon = new QLabel(note);
        icon->setPixmap(picture);
        line->addWidget(icon);
        line->addWidget(MakeLabel(note, texts[k], QRect()));
        line->addStretch();
        row->addWidget(note);
    }
}
