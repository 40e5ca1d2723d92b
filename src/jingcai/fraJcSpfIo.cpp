// The jingcai page's text exchange with the outside: importing a code file of the partner-site
// form, saving the codes in the formats of other sites, the plan description, copying the picks
// and handing the codes to the ticket-printing program.

#include "jingcai/fraJcSpf.h"

#include "base/net/uWebReq.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uEventDoc.h"
#include "lottery/uJcImport.h"
#include "lottery/uSaveCode.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"
#include "platform/Folders.h"
#include "ui/codes/frmGetDescription.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "ui/pages/uPageCommands.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uJcMatchRows.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>

namespace {
const QString NoMatchText = QStringLiteral("请先选择比赛场次！");

// The handicaps of the matches, truncated to whole goals, as a comma list.
QString HandicapList(const TJcItems& items)
{
    QStringList out;
    for (int i = 0; i < items.Count(); ++i)
        out << QString::number(int(items.Items(i)->lotlose));
    return out.join(u',');
}
}

int TfaJcSpf::TickedPassSize() const
{
    const int n = GetChipMode();
    return n > 0 ? n : 2;
}

// ---- import -------------------------------------------------------------------------------------

void TfaJcSpf::actdaoruExecute()
{
    if (JcFiltType == jtHH)
        return;
    if (ShowImportFormatHelp(this) != mrOk)
        return;
    const QString file = SelectOpenFile(this, QStringLiteral("文本文件|*.txt"));
    if (!file.isEmpty())
        ImportCodes(file);
}

bool TfaJcSpf::ImportCodes(const QString& fileName)
{
    // 1. No picks; the custom count, so that the pass types and the wanted count show.
    ClearCheck();
    if (TLotteryHost* host = LotteryHost())
        host->SetJcFilterModel(1);

    // 2, 3. The lines.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(this, QStringLiteral("号码文件无法读取！"), file.errorString());
        return false;
    }
    const TJcImport import = ParseJcImport(FromAnsi(file.readAll()), JcFiltType);
    if (!import.ok) {
        ShowErrorBox(this, import.error, import.detail);
        return false;
    }

    // 4. The picks on the first shown row of each match whose all box can be used.
    bupdatecode = false;
    for (const TJcImportMatch& match : import.matches) {
        bool set = false;
        for (TJcMatchStapGrd* panel : GridPanels()) {
            for (TDetailRowGrd* r : panel->lstRow) {
                auto* row = static_cast<TJcDetailRowGrd*>(r);
                if (!row->FDataItm || JcMatchDateCode(row->FDataItm->Index, row->FDataItm->MatchTime) != match.id)
                    continue;
                if (!row->isHidden() && row->rball && row->rball->isEnabled()) {
                    row->Setsort310value(match.outcomes);
                    set = true;
                }
                break;
            }
            if (set)
                break;
        }
    }
    bupdatecode = true;
    UpdateSelection();

    // 5. What could be selected.
    const int selected = Selection.Count();
    if (selected < int(import.matches.size())) {
        ShowErrorBox(this, QStringLiteral("导入号码场次已过期或场次不存在，请确认后再重新导入！"));
        return false;
    }
    if (selected < import.passSize) {
        ShowErrorBox(this, QStringLiteral("导入号码有问题，请确认后再重新导入！"));
        return false;
    }
    if (import.passSize >= 5) {
        ShowErrorBox(this, QStringLiteral("本软件竞彩过滤仅支持2*1,3*1,4*1过滤方式！"));
        return false;
    }

    // 6. The pass type without its click handling, the wanted count.
    if (QAbstractButton* pass = faJcSpfFilter1->grpchip->button(import.passSize)) {
        const QSignalBlocker quiet(pass);
        pass->setChecked(true);
    }
    UpdateSelectionStatus();
    faJcSpfFilter1->edtafter->setText(QString::number(import.lines.size()));

    // 7. The codes over the selected matches, priced on them.
    FillCodes(JcImportCodeText(import, Selection.dateIds));
    ShowCodePage(1);
    ShowSuccessBox(this, QStringLiteral("导入成功！如果使用智能过滤，将按所选场次重新生成过滤结果"));
    return true;
}

// ---- export ---------------------------------------------------------------------------------------

QString TfaJcSpf::FormatCodes(const QString& ids, int passSize, int format) const
{
    // The formats over the kinds of the shared formatter; format 0 is kind 1 on one line.
    static const int kinds[] = {1, 1, 4, 5, 6, -1, -1, 7, 8};
    if (format < 0 || format > 8 || kinds[format] < 0 || CurCode.Count() == 0)
        return QString();
    const QString text = FormatJcCodes(ids, HandicapList(Selection.items), kinds[format], passSize, 1, CurCode.GetText());
    if (format != 0)
        return text;
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(u';');
}

QString TfaJcSpf::GetPlanDescription(bool shortForm) const
{
    return PlanDescriptionText(Selection.items, !shortForm);
}

QString TfaJcSpf::SaveCodesFileName() const
{
    // The sale day of the first match: a kick-off before 10:00 belongs to the day before.
    QDate day;
    if (Selection.items.Count() > 0)
        day = EventSaleDay(Selection.items.Items(0)->MatchTime, QTime(10, 0));
    const QString play = JcFiltType == jtHH ? QStringLiteral("竞彩混合") : QStringLiteral("竞彩胜平负");
    return SaveCodeBaseName(play, day.toString(QStringLiteral("yyyyMMdd")), CurUser.UserName, GetTotalMultiple())
           + QStringLiteral(".txt");
}

void TfaJcSpf::SaveCodesToFile()
{
    // Only codes the service made (or those of a replay).
    if (!Codes.MayWriteText(GetAllowregain()))
        return;
    SaveJcCodes(this, JcFiltType == jtHH, Selection.dateIds.join(u','), HandicapList(Selection.items), TickedPassSize(), 1,
                CurCode.GetText(), SaveCodesFileName(), &CurCode);
}

void TfaJcSpf::actSaveCodeExecute()
{
    if (Codes.SavesToText(GetAllowregain()))
        SaveCodesToFile();
    else
        actbuyExecute();
}

// ---- description, copy, printing ----------------------------------------------------------------

void TfaJcSpf::actGetDescriptionExecute()
{
    ShowPlanDescription(this, Selection.Count() > 0, TickedPassSize(), GetPlanDescription(true));
}

void TfaJcSpf::actcopyExecute()
{
    CopyPicksToClipboard(this, GetHaveIDCode(), NoMatchText);
}

void TfaJcSpf::actpasteExecute()
{
    SetHaveIDCode(QGuiApplication::clipboard()->text());
}

void TfaJcSpf::actTessaroExecute()
{
    if (CurCode.Count() == 0)
        return;
    const QString path = QDir(Folders::Temp()).filePath(
        GetServerTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(ToAnsi(FormatCodes(Selection.dateIds.join(u','), TickedPassSize(), 0))) < 0 || !file.commit()) {
        ShowErrorBox(this, QStringLiteral("号码文件无法写入！"), file.errorString());
        return;
    }
    // The number the printing program and this program agreed on.
    const int number = Deploy::value(QStringLiteral("PrintToolNumber"), QStringLiteral("100001")).toInt();
    if (StartPrintTool(number, path) == PrintToolNotInstalled)
        ShowErrorBox(this, QStringLiteral("出票软件未安装，请下载安装。") + QStringLiteral("   ")
                               + Deploy::value(QStringLiteral("PrintToolDownloadUrl"),
                                               WebSite() + QStringLiteral("/downloads/Tessaro_Install_exe")));
}

// ---- wiring -------------------------------------------------------------------------------------

void TfaJcSpf::ConnectCodeIo()
{
    connect(actdaoru, &QAction::triggered, this, &TfaJcSpf::actdaoruExecute);
    connect(actSaveCode, &QAction::triggered, this, &TfaJcSpf::actSaveCodeExecute);
    connect(actGetDescription, &QAction::triggered, this, &TfaJcSpf::actGetDescriptionExecute);
    connect(actcopy, &QAction::triggered, this, &TfaJcSpf::actcopyExecute);
    connect(actpaste, &QAction::triggered, this, &TfaJcSpf::actpasteExecute);
    connect(actTessaro, &QAction::triggered, this, &TfaJcSpf::actTessaroExecute);
}
