/*
 * Turns two JSON arrays into one HTML page of forecast prizes by number of hits and shows it in an
 * HTML frame. The constructor prepares the style sheet and the script once, ShowYZBonus builds the
 * body sections as strings, and PageHtml joins them when the window is shown. The arrays must
 * therefore be rendered before showing; a later ShowYZBonus reaches the frame only with the next
 * show of the window. The order of the prize array matters, since its first entry supplies the
 * columns and the top of the range and its last entry the bottom.
 */
#include "ui/codes/frmJcYZBonus.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "ui/kit/fraHtml.h"

#include <QShowEvent>

namespace {

QString WholeText(const Json& o, const char* key)
{
    return QString::number(JsonRead::Whole(o, key));
}

// A text member shown as plain text; empty when missing.
QString HtmlText(const Json& o, const char* key)
{
    return JsonRead::Text(o, key).toHtmlEscaped();
}

QString Money(double v)
{
    return FormatMoney(v, 2, false);
}

// Never fails: an index past the end, or a value that is no array, gives a shared null value. It
// is static so that the returned reference outlives the call.
const Json& Element(const Json& array, size_t i)
{
    static const Json none;
    return array.is_array() && i < array.size() ? array[i] : none;
}

// The type is tested because size() of an object or a single value is not 0 either; loops over
// anything but an array thus run zero times.
size_t Count(const Json& array)
{
    return array.is_array() ? array.size() : 0;
}

// Indexes 0, 2, 4 get the shaded class; PStyle has no rule for jjmx_ggfses2, so the rows between
// keep the page background.
QString RowClass(size_t zeroBased)
{
    return (zeroBased % 2 == 0) ? QStringLiteral("jjmx_ggfses1") : QStringLiteral("jjmx_ggfses2");
}

// The script writes the same markup back when it closes a split table, so both texts have to
// change together.
const QString DetailLink = QStringLiteral("<a href=\"#\">[明细]</a>");

}  // namespace

TfmJcYZBonus::TfmJcYZBonus(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmJcYZBonus"));
    setWindowTitle(QStringLiteral("竞彩投注预测奖金明细"));
    setClientSize(694, 503);
    QWidget* client = clientArea();

    fhtml1 = new TfaHtml(client);
    fhtml1->setObjectName(QStringLiteral("fhtml1"));
    fhtml1->setGeometry(0, 0, 694, 462);

    // The window only reports, so the OK button serves as the close button and cancel is hidden.
    btnok->setText(QStringLiteral("关闭"));
    btnok->setGeometry(310, 470, 75, 25);
    btncancel->hide();

    FormCreate();
}

// The script finds a split table by the id "hit_split_" plus the value a label passes: '1_0' is
// the minimum split of the first row, '2_0' its maximum. ShowYZBonus writes both the labels and
// the ids, so the three places must agree.
void TfmJcYZBonus::FormCreate()
{
    PStyle = QStringLiteral(
        "<style>\r\n"
        "#jjmx_prix_range {font-size:12px; font-weight:bold; color:#ff0000}\r\n"
        ".tabdiv {color:#666; font-size:12px;}\r\n"
        ".tabdiv h2 {text-align:center; font-size:14px;}\r\n"
        ".detail_tab {border-left:1px solid #E8E8E8}\r\n"
        ".detail_tab table {border-top:1px solid #879BAB; font-size:12px; font-weight:normal; text-align:center}\r\n"
        ".detail_tab table tr th {background:#D6E6F3; border-bottom:1px solid #C4D1DB; border-right:1px solid "
        "#C4D1DB; line-height:28px;}\r\n"
        ".detail_tab table tr td {line-height:24px; border-bottom:1px solid #E8E8E8; border-right:1px solid "
        "#E8E8E8;}\r\n"
        ".red {color:#ff0000}\r\n"
        ".jjmx_ggfses1 {background:#f5f5f5}\r\n"
        ".jjmx_ggfses3 {background:#e4f5fd}\r\n"
        ".detail_tab a:hover {color:#ff0000}\r\n"
        ".tabdiv P {margin:0; padding:0; width:100%; text-align:right;}\r\n"
        "</style>\r\n");
    // One split table is open at a time; a second click on the same label closes it.
    PJavaScript = QStringLiteral(
        "<script type=\"text/javascript\">\r\n"
        "var selvalue = \"\";\r\n"
        "var seld = null;\r\n"
        "function selectchaifencodes(value, d) {\r\n"
        "  if (selvalue != \"\") {\r\n"
        "    document.getElementById(\"hit_split_\" + selvalue).style.display = \"none\";\r\n"
        "    if (selvalue != value && seld) seld.innerHTML = '<a href=\"#\">[明细]</a>';\r\n"
        "  }\r\n"
        "  var t = document.getElementById(\"hit_split_\" + value);\r\n"
        "  if (d.innerHTML.indexOf(\"收起\") >= 0) {\r\n"
        "    t.style.display = \"none\";\r\n"
        "    d.innerHTML = '<a href=\"#\">[明细]</a>';\r\n"
        "  } else {\r\n"
        "    t.style.display = \"block\";\r\n"
        "    d.innerHTML = '<a href=\"#\">[收起]</a>';\r\n"
        "  }\r\n"
        "  selvalue = value;\r\n"
        "  seld = d;\r\n"
        "}\r\n"
        "</script>\r\n");
}

// Rebuilds every section from codesjs, one entry per number of hits, and matchjs, one entry per
// match. With an empty codesjs the distribution table has only its heading and there are no split
// tables.
void TfmJcYZBonus::ShowYZBonus(const Json& matchjs, const Json& codesjs)
{
    const size_t G = Count(codesjs);
    // The range takes its upper end from this entry and its lower end from the last one, which
    // holds only while the array runs from the most hits to the fewest.
    const Json& first = Element(codesjs, 0);
    // G is unsigned, so G - 1 is formed only when an entry exists; for an empty array both ends
    // are the null value.
    const Json& last = Element(codesjs, G > 0 ? G - 1 : 0);

    // Parlay sizes of the most hits are the columns of the distribution table.
    std::vector<int64_t> columns;
    // Only the first entry is read, so a size found just in a later entry would get no column.
    // Sizes 2, 3 and 4 here give the heads 2串1, 3串1 and 4串1.
    const Json& firstDetail = JsonRead::At(first, "hitdetail");
    for (size_t c = 0; c < Count(firstDetail); ++c)
        columns.push_back(JsonRead::Whole(firstDetail[c], "ggtype"));

    // 1. the range
    jjfw = QStringLiteral("<div class=\"tabdiv\">\r\n"
                          "<h2 style=\"margin-top:0px;margin-bottom:0px\">奖金分布</h2>\r\n"
                          "<p style=\"margin-bottom:5px\"><strong id=\"jjmx_prix_range\" class=\"red\">奖金范围: <span>")
           + Money(JsonRead::Number(last, "minbonustotal")) + QStringLiteral("</span> - ") + Money(JsonRead::Number(first, "maxbonustotal"))
           + QStringLiteral("元</strong></p>\r\n");

    // 2. the distribution table
    QString t = QStringLiteral("<div class=\"detail_tab\">\r\n"
                               "<table width=\"100%\" id=\"jjfb_tip\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                               "<tr><th rowspan=\"2\" style=\"border-left:none;\">命中场数</th><th colspan=\"%1\">中奖注数/注</th>"
                               "<th rowspan=\"2\">倍数</th><th colspan=\"2\">奖金</th></tr>\r\n"
                               "<tr id=\"jjmx_ggfses\">")
                    .arg(columns.size());
    for (int64_t g : columns)
        t += QStringLiteral("<th>%1串1</th>").arg(g);
    t += QStringLiteral("<th>最小</th><th>最大</th></tr>\r\n");
    for (size_t i = 0; i < G; ++i) {
        const Json& e = codesjs[i];
        const Json& detail = JsonRead::At(e, "hitdetail");
        t += QStringLiteral("<tr class=\"%1\"><td>%2</td>").arg(RowClass(i), WholeText(e, "hitnum"));
        for (int64_t g : columns) {
            // A size this row does not have shows 0: with columns 2, 3 and 4, a row whose detail
            // holds 2 and 3 prints 0 in the last one.
            QString count = QStringLiteral("0");
            for (size_t d = 0; d < Count(detail); ++d)
                if (JsonRead::Whole(detail[d], "ggtype") == g) {
                    count = WholeText(detail[d], "zjcount");
                    break;
                }
            t += QStringLiteral("<td>%1</td>").arg(count);
        }
        // PMulit is read while the table is built; changing it afterwards leaves the old multiple
        // on the page.
        t += QStringLiteral("<td>%1</td>").arg(PMulit);
        // arg fills every occurrence of a marker, so the row index lands in the label id and in
        // the script call alike: row 3 gives min3 and '1_3'.
        t += QStringLiteral("<td>%1元<label id=\"min%2\" onclick=\"selectchaifencodes('1_%2',this)\">%3</label></td>")
                 .arg(Money(JsonRead::Number(e, "minbonustotal")))
                 .arg(i)
                 .arg(DetailLink);
        t += QStringLiteral("<td>%1元<label id=\"max%2\" onclick=\"selectchaifencodes('2_%2',this)\">%3</label></td>"
                            "</tr>\r\n")
                 .arg(Money(JsonRead::Number(e, "maxbonustotal")))
                 .arg(i)
                 .arg(DetailLink);
    }
    t += QStringLiteral("</table>\r\n</div>\r\n");
    jjfb = t;

    // 3. the split tables, minimum then maximum for every number of hits
    cfmx.clear();
    for (size_t i = 0; i < G; ++i) {
        const Json& e = codesjs[i];
        const Json& detail = JsonRead::At(e, "hitdetail");
        // kind is the first half of the id the labels pass: 1 reads mindis, minbonus and
        // minbonustotal, 2 the three max members.
        for (int kind = 1; kind <= 2; ++kind) {
            const bool maximum = kind == 2;
            QString s = QStringLiteral("<div id=\"hit_split_%1_%2\" style=\"display:none;\"><h2>拆分明细</h2>\r\n"
                                       "<div class=\"detail_tab\">\r\n"
                                       "<table width=\"100%\" border=\"0\" id=\"hit_split_tab\" cellpadding=\"0\" "
                                       "cellspacing=\"0\">\r\n"
                                       "<tr><th style=\"border-left:none;\">过关方式</th><th>中奖注数</th>"
                                       "<th>中%3场 %4 中奖明细</th><th>奖金</th></tr>\r\n")
                            .arg(kind)
                            .arg(i)
                            .arg(WholeText(e, "hitnum"), maximum ? QStringLiteral("最大奖金") : QStringLiteral("最小奖金"));
            // Sums the split lines listed below, not the zjcount members that the distribution
            // table shows.
            int64_t lineTotal = 0;
            for (size_t d = 0; d < Count(detail); ++d) {
                const Json& entry = detail[d];
                const Json& lines = JsonRead::At(entry, maximum ? "maxdis" : "mindis");
                const size_t n = Count(lines);
                lineTotal += int64_t(n);
                const QString cls = RowClass(d);
                // The lines are the calculator's own markup (numbers and a font element).
                auto line = [&lines](size_t j) {
                    // An element that is no string gives an empty cell; get would throw on it.
                    return lines[j].is_string() ? QString::fromStdString(lines[j].get<std::string>()) + u'元'
                                                : QString();
                };
                // An empty list still prints one row, so the span is at least 1. With three lines
                // the first row spans 3 and the loop below adds the other two.
                const size_t span = std::max<size_t>(n, 1);
                // The last two texts go in through one arg call, so a percent sign in a line
                // cannot be taken for the marker of the prize.
                s += QStringLiteral("<tr class=\"%1\"><td rowspan=\"%2\">%3串1</td><td rowspan=\"%2\">%4注</td>"
                                    "<td>%5</td><td rowspan=\"%2\"><b class=\"red\">%6元</b></td></tr>\r\n")
                         .arg(cls)
                         .arg(span)
                         .arg(WholeText(entry, "ggtype"))
                         .arg(n)
                         .arg(n > 0 ? line(0) : QStringLiteral("&nbsp;"),
                              Money(JsonRead::Number(entry, maximum ? "maxbonus" : "minbonus")));
                for (size_t j = 1; j < n; ++j)
                    s += QStringLiteral("<tr class=\"%1\"><td>%2</td></tr>\r\n").arg(cls, line(j));
            }
            // Besides the table this closes two divisions, detail_tab and the hidden hit_split
            // one; a missing end tag would pull the following sections into the hidden part.
            s += QStringLiteral("<tr class=\"jjmx_ggfses3\"><td><b class=\"red\">合计</b></td>"
                                "<td><b class=\"red\">%1</b></td><td>&nbsp;</td><td><b class=\"red\">%2元</b></td>"
                                "</tr>\r\n</table>\r\n</div>\r\n</div>\r\n")
                     .arg(lineTotal)
                     .arg(Money(JsonRead::Number(e, maximum ? "maxbonustotal" : "minbonustotal")));
            cfmx += s;
        }
    }

    // 4. the selected matches
    t = QStringLiteral("<h2>投注分布</h2>\r\n<div class=\"detail_tab\">\r\n"
                       "<table cellspacing=\"0\" id=\"jjmx_tzfbTab\" cellpadding=\"0\" width=\"100%\" border=\"0\">\r\n"
                       "<tr><th style=\"border-left:none;\">赛事编号</th><th>对阵</th><th>让球</th><th>您的选择(SP)</th>"
                       "<th>最小SP</th><th>最大SP</th><th>胆码</th></tr>\r\n<tbody>\r\n");
    for (size_t m = 0; m < Count(matchjs); ++m) {
        const Json& o = matchjs[m];
        const QString cls = RowClass(m);
        const QString mscd = HtmlText(o, "mscd"), mscdrq = HtmlText(o, "mscdrq");
        const Json& dan = JsonRead::At(o, "dan");
        // The type is tested first because get<bool> throws on any other; a number 1 would
        // therefore show as ×.
        const bool isDan = dan.is_boolean() && dan.get<bool>();
        // Each match takes two rows, first the mscd picks without a handicap, then the mscdrq
        // picks with it. All eight texts go in through a single arg call, so a "%1" inside a team
        // name stays plain text.
        t += QStringLiteral("<tr class=\"%1\"><td rowspan=\"2\">%2</td><td rowspan=\"2\">%3 <B>VS</B> %4</td>"
                            "<td>&nbsp;</td><td>%5</td><td rowspan=\"2\">%6</td><td rowspan=\"2\">%7</td>"
                            "<td rowspan=\"2\">%8</td></tr>\r\n")
                 .arg(cls, HtmlText(o, "matchname"), HtmlText(o, "host"), HtmlText(o, "away"),
                      mscd.isEmpty() ? QStringLiteral("&nbsp;") : mscd, Money(JsonRead::Number(o, "minsp")),
                      Money(JsonRead::Number(o, "maxsp")),
                      isDan ? QStringLiteral("<span class=\"red\">√</span>") : QStringLiteral("×"));
        // Only the handicap and pick cells are repeated here, as the other five span both rows.
        t += QStringLiteral("<tr class=\"%1\"><td>%2</td><td>%3</td></tr>\r\n")
                 .arg(cls, WholeText(o, "lotlose"), mscdrq.isEmpty() ? QStringLiteral("&nbsp;") : mscdrq);
    }
    t += QStringLiteral("</tbody>\r\n</table>\r\n</div>\r\n");
    tzfb = t;

    // 5. the note, closing the division of the range
    bz = QStringLiteral("<h2 class=\"red\">注：预测奖金为投注时的即时奖金，最终奖金以出票时刻的奖金为准。</h2></div>\r\n");
}

// The order is fixed by the markup: jjfw opens the tabdiv division and bz ends with its closing
// tag.
QString TfmJcYZBonus::PageHtml() const
{
    return PStyle + QStringLiteral("<body>\r\n") + jjfw + jjfb + cfmx + tzfb + bz + QStringLiteral("</body>\r\n")
           + PJavaScript;
}

// Spontaneous show events come from the window system, for instance after restoring a minimised
// window; skipping them avoids setting the page again while it is being read.
void TfmJcYZBonus::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfmJcYZBonus::FormShow()
{
    fhtml1->SetHtml(PageHtml());
}
