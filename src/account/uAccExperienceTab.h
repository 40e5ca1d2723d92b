#pragma once
// The experience sharing page of the account centre ("经验分享"): one text per lottery (北单 1,
// 任九 20, 竞彩 10), loaded with "3002" and saved when it has 200 characters that count. Each load
// takes a new generation of the page's requests, so the reply of an older one is dropped. Main
// thread.

#include "account/uAccountTab.h"
#include "ui/pages/uPageRequest.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class SkinButton;

class TAccExperienceTab : public TAccountTab {
    Q_OBJECT
public:
    static constexpr int ExperienceMinChars = 200;

    explicit TAccExperienceTab(QWidget* parent = nullptr);

    // The characters of an experience text that count: after trimming, every one but tab, line
    // feed, carriage return and the control character 23.
    static int ExperienceCharCount(const QString& text);

    std::array<QRadioButton*, 3> rbexp{};   // 北单, 任九, 竞彩
    QLabel* lblexpdate;
    QPlainTextEdit* mmexp;
    SkinButton* btnexpsave;     // " 保 存 "
    SkinButton* btnexpcancel;   // " 取 消 "
    int clot;                   // the lottery shown: 1, 10 or 20 (the current one until a load)

    // The sharing of 北单, as the account information's answer brings it.
    void ShowFirst();
    // The option of lottery lt: request "3002", waited for.
    void LoadExperience(int lt);
    void btnexpsaveClick();

private:
    TPageRequests FExperience;   // one generation per load
};
