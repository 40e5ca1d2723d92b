// Draws the step-guide pictures of the play pages and the bet log's first-use picture
// (resources/help/*.jpg).
//
//     helppics <folder>        (run with QT_QPA_PLATFORM=offscreen where there is no display)
//
// Each picture shows one step of a page's guide and draws its own button faces exactly where
// the guide window lays its transparent buttons (HelpGuideRect), so the user sees what to press.
// The pictures are reproducible: the same program always draws the same pictures.

#include "records/frmhelpshowsingle.h"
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

// Title and lines are UTF-8 literals that DrawNote decodes. It reads the first character of each
// line without a null test, so an unused slot has to be "" and not left out.
struct Step {
    const char* title;
    const char* lines[3];
    // Given as x, y, width, height in picture pixels. The first guide's areas start at the corners
    // DrawPage uses for the match rows (40, 150) and the side panel (620, 150), so moving the mock
    // means moving these too.
    QRect focus;   // the part of the page the step is about
};

struct Guide {
    const char* page;
    Step steps[3];
};

// The index is the apage that DrawGuide also passes to HelpGuideRect, and main to HelpGuideName,
// so the order here has to follow theirs. If HelpGuideCount grows without a new entry, the extra
// one is zero-filled and its null texts break DrawNote.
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
    // Rows are 26 high on a pitch of 32: the first starts at 150, the twelfth at 150 + 11 * 32 =
    // 502 and ends at 528, inside the page frame.
    for (int i = 0; i < 12; ++i) {
        const int y = 150 + i * 32;
        p.setBrush(i % 2 ? QColor(255, 255, 255, 12) : QColor(255, 255, 255, 24));
        p.drawRect(QRect(40, y, 560, 26));
        // Three option cells per row, at x 420, 478 and 536; the last ends at 586, short of the
        // row's right edge at 600. They reuse the row's translucent brush, so they show lighter
        // only because it is laid on twice.
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRect(420 + k * 58, y + 4, 50, 18));
    }
    // Filled with the brush left over from the last row (i = 11, the fainter one); changing the
    // number of rows can change the panel's shade.
    p.drawRect(QRect(620, 150, 480, 330));

    // Sizes are set in pixels, so the text keeps its proportion to the fixed rectangles whatever
    // the screen's DPI. Where this family is not installed, Qt substitutes another and the glyphs
    // differ.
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
    // Without clearing the brush, the one DrawPage left behind would tint the area inside the
    // frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Accent, 4, Qt::DashLine));
    p.drawRoundedRect(r, 8, 8);
}

// Expects a box from NoteBox, which leaves 180 pixels above the buttons. Three text lines start at
// 64, 96 and 128 below the top and the last ends at 156, so a fourth would run into the buttons.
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
        // A blank slot is skipped before y moves on, so it leaves no gap between the lines around
        // it.
        if (!*line)
            continue;
        p.drawText(QRect(box.left() + 24, y, box.width() - 48, 28), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(line));
        y += 32;
    }
}

void DrawButton(QPainter& p, const QRect& r, const QString& text, bool primary)
{
    // An empty rectangle draws nothing, which lets DrawGuide ask for all three buttons without
    // checking which of them a step has.
    if (r.isEmpty())
        return;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, primary ? QColor(0xff, 0xb3, 0x3b) : QColor(0xfa, 0xfa, 0xfa));
    g.setColorAt(1, primary ? QColor(0xe8, 0x7e, 0x04) : QColor(0xd8, 0xdd, 0xe3));
    p.setPen(QPen(primary ? QColor(0xb8, 0x62, 0x00) : QColor(0x8a, 0x96, 0xa3), 1));
    p.setBrush(g);
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so antialiasing does not
    // smear it over two pixels. A face at x 100, 80 wide, is outlined from 100.5 to 179.5 and
    // stays within its own rectangle.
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
    // Starts as a null rectangle, which the union ignores, so the result is the bounds of the
    // buttons alone.
    QRect buttons;
    for (THelpButton b : {THelpButton::Next, THelpButton::Previous, THelpButton::Close})
        buttons |= HelpGuideRect(apage, step, b);
    // Leaves 40 pixels on each side of the buttons, but never less than 520 in total: buttons
    // spanning 300 give 520, buttons spanning 500 give 580.
    const int width = std::max(520, buttons.width() + 80);
    // Centred on the buttons, then pushed back to keep 20 pixels from either side: a centre at 200
    // with width 520 gives -60, which becomes 20. std::clamp needs its lower bound not above the
    // upper, so width must stay within the picture's width less 40.
    const int left = std::clamp(buttons.center().x() - width / 2, 20, HelpGuideSize[0] - 20 - width);
    const int height = 190;
    // The box starts 180 above the buttons and ends 26 below them: for buttons at y 600, 36 high,
    // it runs from 420 to 662. The top is not clamped, so buttons higher than y 180 would push the
    // title out of the picture.
    return QRect(left, buttons.top() - height + 10, width, height + buttons.height() + 16);
}

// apage counts from 0 and step from 1; both index Guides unchecked.
QImage DrawGuide(int apage, int step)
{
    QImage img(HelpGuideSize[0], HelpGuideSize[1], QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Guide& g = Guides[apage];
    const Step& s = g.steps[step - 1];
    // The order is the stacking. The page comes first because its background covers the image's
    // uninitialised pixels; the note may cover part of the focus frame; the buttons come last
    // because the note's fill lies under them.
    DrawPage(p, g);
    DrawFocus(p, s.focus);
    DrawNote(p, s, step, NoteBox(apage, step));
    DrawButton(p, HelpGuideRect(apage, step, THelpButton::Previous), QStringLiteral("上一步"), false);
    DrawButton(p, HelpGuideRect(apage, step, THelpButton::Next), QStringLiteral("下一步"), true);
    DrawButton(p, HelpGuideRect(apage, step, THelpButton::Close), QStringLiteral("关闭"), false);
    return img;
}

// The bet log's picture: its estimated-prize column with grey underlined amounts, the action
// column's "即时过关" links and the two summary lines, arrows to them and the note between.
QImage DrawBetLogHelp()
{
    const int w = BetLogHelpSize.width(), h = BetLogHelpSize.height();
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, w, h), QColor(0x16, 0x1f, 0x2b));
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(13);
    p.setFont(f);

    // The grid's header and rows, faint, with the two columns the note is about lit.
    const QRect grid(12, 70, 960, 270);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawRect(grid);
    // Both columns repeat the grid's top and height (70, 270), so the three have to be changed
    // together.
    const QRect estimate(614, 70, 86, 270), action(830, 70, 64, 270);
    for (const QRect& col : {estimate, action}) {
        p.setPen(QPen(Accent, 3, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 36));
        p.drawRoundedRect(col.adjusted(-3, -3, 3, 3), 6, 6);
    }
    p.setPen(Qt::white);
    p.drawText(QRect(estimate.left(), 74, estimate.width(), 22), Qt::AlignCenter, QStringLiteral("预估奖金"));
    p.drawText(QRect(action.left(), 74, action.width(), 22), Qt::AlignCenter, QStringLiteral("方案详情"));
    QFont under = f;
    under.setUnderline(true);
    p.setFont(under);
    const char* amounts[] = {"1,268.40", "356.20", "0.00", "2,045.76", "88.00", "512.30", "19.50", "740.00"};
    // The count has to match the amounts array. Rows are 29 apart from y 102, so the eighth ends
    // at 329, inside the grid's bottom at 340; a ninth would cross it.
    for (int i = 0; i < 8; ++i) {
        const int y = 102 + i * 29;
        p.setPen(QColor(0xc0, 0xc0, 0xc0));
        p.drawText(QRect(estimate.left(), y, estimate.width(), 24), Qt::AlignCenter, QString::fromLatin1(amounts[i]));
        p.setPen(QColor(0x6c, 0xb4, 0xff));
        p.drawText(QRect(action.left(), y, action.width(), 24), Qt::AlignCenter, QStringLiteral("即时过关"));
    }
    // Back to the plain font; the underline was set on a copy, so f itself never had it.
    p.setFont(f);
    // The two summary lines below the grid.
    const QRect summary(12, 590, 960, 56);
    p.setPen(QPen(Accent, 3, Qt::DashLine));
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawRoundedRect(summary, 6, 6);
    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    // The insets split the 56-pixel box into two 22-pixel lines, at y 594 and 620. The sample
    // rates follow from the sample sums, prize over stake: 6,120 / 3,456 gives 177%, and 3,960 /
    // 1,024 below gives 387%.
    p.drawText(summary.adjusted(10, 4, -10, -30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("原复式中奖 12 个方案，投入金额 3,456 元，预估奖金 8,210 元，中奖金额 6,120 元，回报率为 177%;"));
    p.drawText(summary.adjusted(10, 30, -10, -4), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("经智能优化后，中奖 9 个方案，投入金额 1,024 元，预估奖金 4,380 元，中奖金额 3,960 元，回报率为 387%。"));

    // The note and its arrows.
    const QRect note(250, 352, 520, 170);
    p.setPen(QPen(QColor(0xd9, 0x8b, 0x1a), 2));
    p.setBrush(QColor(0xff, 0xf8, 0xe6));
    p.drawRoundedRect(note, 10, 10);
    p.setPen(QPen(Accent, 3));
    // Ends 6 below the column, clear of its dashed frame, which was drawn 3 pixels outside the
    // column's rectangle.
    p.drawLine(QPoint(note.right() - 120, note.top()), QPoint(estimate.center().x(), estimate.bottom() + 6));
    p.drawLine(QPoint(note.right() - 20, note.top()), QPoint(action.center().x(), action.bottom() + 6));
    p.drawLine(QPoint(note.left() + 60, note.bottom()), QPoint(note.left() + 60, summary.top() - 4));
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(0x33, 0x33, 0x33));
    const QString lines[] = {
        QStringLiteral("北单方案新增“预估奖金”列：原“过滤后中奖”列中的灰色金额移到此列；"),
        QStringLiteral("预估奖金：方案的比赛全部按所选结果打出时，按当前参考SP可得的奖金。"),
        QStringLiteral("方案的订单号请在即时过关工具中查看（点击“即时过关”）。"),
        QStringLiteral("表格下方两行汇总原复式与智能优化后的中奖与回报。"),
    };
    // Four lines, 28 apart from y 366, end at 476, which leaves 46 pixels of the note free beneath
    // them.
    int y = note.top() + 14;
    for (const QString& line : lines) {
        p.drawText(QRect(note.left() + 16, y, note.width() - 32, 26), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 28;
    }
    DrawButton(p, BetLogHelpClose, QStringLiteral("我知道了"), true);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before any font or text is used, even when painting only
    // into images.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/help");
    // Also succeeds when the folder is already there. The result is not looked at, since a folder
    // that could not be made shows up as a failed save below.
    QDir().mkpath(folder);
    for (int apage = 0; apage < HelpGuideCount; ++apage)
        for (int step = 1; step <= 3; ++step) {
            const QString path = QDir(folder).filePath(HelpGuideName(apage, step) + QStringLiteral(".jpg"));
            // The first failure ends the run with status 1; pictures saved before it stay on disk.
            if (!DrawGuide(apage, step).save(path, "JPG", 88)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    const QString betLog = QDir(folder).filePath(QStringLiteral("betlog.jpg"));
    if (!DrawBetLogHelp().save(betLog, "JPG", 88)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(betLog));
        return 1;
    }
    return 0;
}
