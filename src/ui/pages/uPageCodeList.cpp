/*
 * Updates the code list together with what is recorded about it: the removal count, the bought
 * flag and the plan hash.
 */
#include "ui/pages/uPageCodeList.h"

#include "ui/kit/frmMessageBox.h"

void TPageCodeList::NoteFirstRemoval(int wanted)
{
    // Later removals keep the first count: 100, then 80, stays 100.
    if (m_beforeDelCount == 0)
        m_beforeDelCount = wanted;
}

// Unlike TakeOwnCodes, this leaves m_beforeDelCount as it was.
void TPageCodeList::TakePlanCodes(const QString& hash, const QString& text, const QString& bo)
{
    m_codes->Fill(text, bo);
    m_hash = hash;
    m_bought = false;
}

void TPageCodeList::TakeOwnCodes()
{
    m_hash.clear();
    m_bought = false;
    m_beforeDelCount = 0;
}

void TPageCodeList::Clear()
{
    m_codes->Clear();
    TakeOwnCodes();
}

void TPageCodeList::ShowEmpty(QWidget* owner, const QString& text)
{
    ShowErrorBox(owner, text);
}
