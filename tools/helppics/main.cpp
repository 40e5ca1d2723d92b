// Draws the step-guide pictures of the play pages (resources/help/*.jpg).
//
//     helppics <folder>        (run with QT_QPA_PLATFORM=offscreen where there is no display)
//
// Each picture shows one step of a page's guide and draws its own button faces exactly where
// the guide window lays its transparent buttons (HelpGuideRect), so the user sees what to press.
// The pictures are reproducible: the same program always draws the same pictures.

#include "ui/codes/frmHelpShow.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

struct Step {
    const char* title;
    const char* lines[3];
    QRect focus;   // the part of the page the step is about
};

struct Guide {
    const char* page;
    Step steps[3];
};

const Guide Guides[HelpGuideCount] = {
    {"北京单场 胜平负",
     {{"第一步：选择比赛",
       {"在对阵列表中勾选您看好的比赛，", "点选每场比赛的“胜”“平”“负”。", "可以设胆，胆码场次每注都包含。"},
       {40, 150, 560, 300}},
      {"第二步：设置过滤条件",
       {"设置优先值范围和希望得到的注数，", "点击“智能过滤”，系统为您生成号码。", ""},
       {620, 150, 480, 220}},
      {"第三步：测试、保存或代购",
       {"过滤结果显示在号码列表中，", "可以“我要测试”、“我要保存”，", "或“我要代购”委托购买。"},
       {60, 420, 1000, 170}}}},
    {"任选9场",
     {{"第一步：选择比赛",
       {"在14场对阵中选择比赛和选项，", "至少选择9场比赛，可以设胆。", ""},
       {40, 150, 620, 330}},
      {"第二步：过滤条件",
       {"设置过滤条件和希望得到的注数，", "点击“智能过滤”生成号码。", ""},
       {680, 150, 420, 260}},
      {"第三步：查看与投注",
       {"在号码列表中查看过滤结果，", "可以测试、保存或委托代购。", ""},
       {60, 440, 1000, 110}}}},
    {"竞彩 胜平负过滤",
     {{"第一步：选择比赛",
       {"在竞彩对阵中点选胜平负或让球胜平负，", "选择2场以上的比赛。", ""},
       {40, 150, 560, 380}},
      {"第二步：过滤模式",
       {"选择“系统推荐注数”或“自定义注数”，", "设置优先值，点击“智能过滤”。", ""},
       {620, 150, 480, 240}},
      {"第三步：倍数与投注",
       {"设置倍数方式和倍数，", "确认方案后测试、保存或代购。", ""},
       {60, 470, 1000, 160}}}},
    {"竞彩 投注",
     {{"第一步：选择比赛",
       {"在竞彩对阵中点选您看好的选项，", "选择的比赛显示在右侧投注栏。", ""},
       {40, 150, 600, 260}},
      {"第二步：过关方式",
       {"在投注栏中选择过关方式和倍数，", "查看预计奖金范围。", ""},
       {660, 150, 440, 230}},
      {"第三步：确认投注",
       {"核对投注金额后点击“立即代购”，", "投注记录中可以查询方案。", ""},
       {60, 440, 1000, 150}}}},
    {"北京单场 胜负过关",
     {{"第一步：选择比赛",
       {"在胜负过关对阵中点选“胜”或“负”，", "选择需要过滤的比赛。", ""},
       {40, 150, 600, 340}},
      {"第二步：设置过滤条件",
       {"设置希望得到的注数，", "点击“智能过滤”，系统为您生成号码。", ""},
       {660, 150, 440, 300}},
      {"第三步：测试、保存或代购",
       {"过滤结果显示在号码列表中，", "可以测试、保存或委托代购。", ""},
       {60, 470, 1000, 130}}}},
    {"竞彩 单关",
     {{"第一步：选择比赛",
       {"在单关对阵中点选您看好的选项，", "每场比赛最多可选三个选项。", ""},
       {40, 150, 640, 400}},
      {"第二步：设置倍数",
       {"在投注栏中为每个选项设置倍数，", "或按目标奖金设置倍数。", ""},
       {700, 150, 400, 230}},
      {"第三步：确认代购",
       {"核对金额和预计奖金，", "点击“立即代购”完成投注。", ""},
       {60, 420, 1000, 100}}}},
};

const QColor Accent(0xf5, 0x9a, 0x23);

// A mock of the page: title bar, match rows and a side panel, as faint outlines.
void DrawPage(QPainter& p, const Guide& g)
{
    QLinearGradient bg(0, 0, 0, HelpGuideSize[1]);
    bg.setColorAt(0, QColor(0x24, 0x3b, 0x5c));
    bg.setColorAt(1, QColor(0x12, 0x1c, 0x2b));
    p.fillRect(QRect(0, 0, HelpGuideSize[0], HelpGuideSize[1]), bg);

    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawRoundedRect(QRect(30, 90, 1090, 640), 6, 6);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRect(QRect(30, 90, 1090, 40));
    for (int i = 0; i < 12; ++i) {
        const int y = 150 + i * 32;
        p.setBrush(i % 2 ? QColor(255, 255, 255, 12) : QColor(255, 255, 255, 24));
        p.drawRect(QRect(40, y, 560, 26));
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRect(420 + k * 58, y + 4, 50, 18));
    }
    p.drawRect(QRect(620, 150, 480, 330));

    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(30, 30, 900, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(g.page) + QStringLiteral(" · 过滤引导"));
}

void DrawFocus(QPainter& p, const QRect& r)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Accent, 4, Qt::DashLine));
    p.drawRoundedRect(r, 8, 8);
}

void DrawNote(QPainter& p, const Step& s, int step, const QRect& box)
{
    p.setPen(QPen(QColor(0xd9, 0x8b, 0x1a), 2));
    p.setBrush(QColor(0xff, 0xf8, 0xe6));
    p.drawRoundedRect(box, 10, 10);

    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xc0, 0x39, 0x2b));
    p.drawText(QRect(box.left() + 24, box.top() + 16, box.width() - 48, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(s.title) + QStringLiteral("  (%1/3)").arg(step));
    f.setPixelSize(19);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x33, 0x33));
    int y = box.top() + 64;
    for (const char* line : s.lines) {
        if (!*line)
            continue;
        p.drawText(QRect(box.left() + 24, y, box.width() - 48, 28), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(line));
        y += 32;
    }
}

void DrawButton(QPainter& p, const QRect& r, const QString& text, bool primary)
{
    if (r.isEmpty())
        return;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, primary ? QColor(0xff, 0xb3, 0x3b) : QColor(0xfa, 0xfa, 0xfa));
    g.setColorAt(1, primary ? QColor(0xe8, 0x7e, 0x04) : QColor(0xd8, 0xdd, 0xe3));
    p.setPen(QPen(primary ? QColor(0xb8, 0x62, 0x00) : QColor(0x8a, 0x96, 0xa3), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(primary ? Qt::white : QColor(0x33, 0x33, 0x33));
    p.drawText(r, Qt::AlignCenter, text);
}

// The note sits above the step's buttons, wide enough to hold them.
QRect NoteBox(int apage, int step)
{
    QRect buttons;
    for (THelpButton b : {THelpButton::Next, THelpButton::Previous, THelpButton::Close})
        buttons |= HelpGuideRect(apage, step, b);
    const int width = std::max(520, buttons.width() + 80);
    const int left = std::clamp(buttons.center().x() - width / 2, 20, HelpGuideSize[0] - 20 - width);
    const int height = 190;
    return QRect(left, buttons.top() - height + 10, width, height + buttons.height() + 16);
}

QImage DrawGuide(int apage, int step)
{
    QImage img(HelpGuideSize[0], HelpGuideSize[1], QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Guide& g = Guides[apage];
    const Step& s = g.steps[step - 1];
    DrawPage(p, g);
    DrawFocus(p, s.focus);
    DrawNote(p, s, step, NoteBox(apage, step));
    DrawButton(p, HelpGuideRect(apage, step, THelpButton::Previous), QStringLiteral("上一步"), false);
    DrawButton(p, HelpGuideRect(apage, step, THelpButton::Next), QStringLiteral("下一步"), true);
    DrawButton(p, HelpGuideRect(apage, step, THelpButton::Close), QStringLiteral("关闭"), false);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/help");
    QDir().mkpath(folder);
    for (int apage = 0; apage < HelpGuideCount; ++apage)
        for (int step = 1; step <= 3; ++step) {
            const QString path = QDir(folder).filePath(HelpGuideName(apage, step) + QStringLiteral(".jpg"));
            if (!DrawGuide(apage, step).save(path, "JPG", 88)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    return 0;
}
