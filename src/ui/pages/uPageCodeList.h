#pragma once
// A play page's code list and what the page knows of it, with one writer for each:
//
//   the codes       the codes on show (the page's own code class, made by the page)
//   BeforeDelCount  the wanted count noted at the first removal by hand (0 while none went);
//                   non-zero, the codes go along with the next request
//   Bought          the codes are those of a plan saved or bought since they came
//   Hash            the hash of the plan whose codes these are (empty: none, e.g. imported)
//
// Removing ticked rows or codes by prize notes the first removal; Clear forgets the codes and
// all that is known of them; TakeReplyCodes and TakeSavedCodes are what a plan reply does.
// Main thread.

#include "lottery/uDcCode.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TPageCodeList {
public:
    explicit TPageCodeList(std::unique_ptr<TDcCode> codes) : m_codes(std::move(codes)) {}

    TDcCode& Codes() { return *m_codes; }
    const TDcCode& Codes() const { return *m_codes; }
    template <class TCodes>
    TCodes& As()
    {
        return static_cast<TCodes&>(*m_codes);
    }
    int32_t Count() const { return m_codes->Count(); }

    int BeforeDelCount() const { return m_beforeDelCount; }
    bool Bought() const { return m_bought; }
    const QString& Hash() const { return m_hash; }

    // The first removal by hand notes the wanted count (only while none was noted).
    void NoteFirstRemoval(int wanted);
    // A removal the local follow-up filter made: before is what it notes.
    void SetBeforeDelCount(int before) { m_beforeDelCount = before; }
    // A smart filter starts afresh: nothing removed.
    void ForgetRemovals() { m_beforeDelCount = 0; }
    void SetBought(bool bought) { m_bought = bought; }
    // Codes of a plan's reply (a smart filter's, or those fetched for a test or save): the list
    // takes them with the plan's hash; not bought.
    void TakePlanCodes(const QString& hash, const QString& text, const QString& bo);
    // The hash of codes on show that a reply says are its plan's.
    void TakeHash(const QString& hash) { m_hash = hash; }
    // Codes from elsewhere (an import, the page's own recommendation): no plan's, not bought.
    void TakeOwnCodes();
    // Everything goes: the codes, the removals, the flag and the hash.
    void Clear();

    // "号码保存": the codes of a saved or bought plan (or of a replay) go to a text file.
    bool SavesToText(bool replay) const { return (!m_hash.isEmpty() && m_bought) || replay; }
    // Only codes the service made (or those of a replay) may be written to a text file.
    bool MayWriteText(bool replay) const { return !m_hash.isEmpty() || replay; }

    // The codes of the ticked rows that show a code go in one pass, the first removal noted with
    // wanted. False when no row was ticked.
    template <class TRow>
    bool DeleteTicked(const QList<TRow*>& rows, int wanted)
    {
        std::vector<uint8_t> remove(size_t(Count()), 0);
        bool any = false;
        for (const TRow* row : rows)
            if (row->id() > 0 && row->id() <= Count() && row->selected()) {
                remove[size_t(row->id() - 1)] = 1;
                any = true;
            }
        if (!any)
            return false;
        NoteFirstRemoval(wanted);
        m_codes->DeleteMarked(remove);
        return true;
    }

    // "删除选择号码": with no codes, emptyText in an error box; else the ticked rows' codes go
    // (DeleteTicked) and show redraws the page the list was on.
    template <class TRow>
    void DeleteTickedCodes(QWidget* owner, const QList<TRow*>& rows, int wanted, const QString& emptyText,
                           const std::function<void(int)>& show)
    {
        if (Count() == 0) {
            ShowEmpty(owner, emptyText);
            return;
        }
        const int page = m_codes->CurCodePage();
        if (DeleteTicked(rows, wanted))
            show(page);
    }

private:
    static void ShowEmpty(QWidget* owner, const QString& text);

    std::unique_ptr<TDcCode> m_codes;
    int m_beforeDelCount = 0;
    bool m_bought = false;
    QString m_hash;
};
