#pragma once
// "查看SP变化": how the SP of one jingcai match changed, newest first, as a table. Writing
// matchid loads the history from the service at once (plain or handicap play by RqSp).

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

    // The table body of a service answer for a match id (every text from the answer escaped);
    // an empty answer (the GET failed) gives the empty body.
    static QString BuildBody(const QString& answer, const QString& id);
    // The complete page shown in the frame.
    QString Page() const;

private:
    bool FRqSp = false;
    QString Fmatchid;
};
