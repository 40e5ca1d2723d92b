#pragma once
// "查看SP变化": how the SP of one jingcai match changed, newest first, as a table. Writing
// matchid asks the service for the history (plain or handicap play by RqSp, api/OddsHistory);
// the window stays usable while the answer is on its way and shows it when it comes. An answer
// to an older request, or one that arrives after the window was closed, is dropped.

#include "api/OddsHistory.h"
#include "ui/kit/frmBase.h"

class TfaHtml;

class TfmJcSpTime : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmJcSpTime(QWidget* owner = nullptr);

    TfaHtml* fhtml1;
    QString Fstyle;
    QString Fhead;
    QString Fbody;

    bool RqSp() const { return FRqSp; }
    void SetRqSp(bool value) { FRqSp = value; }
    QString matchid() const { return Fmatchid; }
    void SetMatchid(const QString& id);
    // True from SetMatchid until its answer has been shown (or dropped by closing).
    bool Loading() const { return FLoading; }

    // The table body of a history (every text from the answer escaped); a failed request gives
    // the empty body.
    static QString BuildBody(const TOddsHistory& history);
    // The complete page shown in the frame.
    QString Page() const;

    // Closing drops the answer still on its way.
    void done(int r) override;

private:
    void ShowHistory(const TOddsHistory& history);

    bool FRqSp = false;
    QString Fmatchid;
    bool FLoading = false;
    quint64 FRequest = 0;   // the number of the latest request; older answers are dropped
};
