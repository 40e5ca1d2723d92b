// The instant-parlay tool: a window that shows one plan's live parlay state. It announces its
// window class and caption to the program's window registry, so that the program can find it,
// bring it back to the front and close it.
//
//   vornex-parlay            the plan handed over by the program: the type block names the data
//                            block, whose fields the window shows; the handshake byte is set to 1
//                            once both are read (platform/GuogMemLayout.h)
//   vornex-parlay --class <window class> --caption <caption> [--codes <file>] [--hidden]
//                 [--ignore-close]

#include "platform/AnsiCodec.h"
#include "platform/Folders.h"
#include "platform/GuogMemLayout.h"
#include "platform/UGuogMemShare.h"
#include "ui/kit/WindowAnnouncer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
// The plan the program handed over.
struct TPlan {
    QString className;
    QString caption;
    QList<QPair<QString, QString>> fields;   // label, value
    QString codeFile;                        // jingcai proxy-bet list: the codes the program wrote
};

// The program names the plan's files by its digest; nothing else is taken for a name.
bool IsDigest(const QString& hash)
{
    static const QRegularExpression digest(QStringLiteral("\\A[0-9A-Fa-f]{32}\\z"));
    return digest.match(hash).hasMatch();
}

QString Bets(int32_t v)
{
    return QStringLiteral("%1注").arg(v);
}

QString Yuan(int32_t v)
{
    return QStringLiteral("%1元").arg(v);
}

QString Times(int32_t v)
{
    return v > 0 ? QStringLiteral("%1倍").arg(v) : QString();
}

// The match numbers one after another ("1, 2, 5").
QString MatchesText(const QString& ids)
{
    return ids.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QStringLiteral(", "));
}

// The SP list as the bet log keeps it, one match to a line where it separates matches by ",".
QString SpText(const QString& sp)
{
    return sp.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

// Where the program asked the window to open (GuogPlaceEnv), kept on the screen there.
std::optional<QPoint> AskedPlace()
{
    const std::optional<QPoint> at = GuogPlaceFromText(qEnvironmentVariable(GuogPlaceEnv));
    if (!at)
        return std::nullopt;
    const QScreen* screen = QGuiApplication::screenAt(*at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return at;
    const QRect area = screen->availableGeometry();
    return QPoint(std::clamp(at->x(), area.left(), std::max(area.left(), area.right() + 1 - GuogToolSize.width())),
                  std::clamp(at->y(), area.top(), std::max(area.top(), area.bottom() + 1 - GuogToolSize.height())));
}

// Reads both blocks and answers the handshake; nullopt when they cannot be read.
std::optional<TPlan> ReadHandedPlan()
{
    const QString type = QLatin1String(TypeGuogBlock);
    if (!CreateGuogMemShare(type, true))
        return std::nullopt;
    const TGuogTypeData t = ReadGuogTypeBlock(GetTypeGuogMemShare());
    const TGuogToolWindow* window = GuogToolWindowOf(t.dataBlock);
    if (!window || !CreateGuogMemShare(t.dataBlock, true)) {
        CloseGuogMemShare(type);
        return std::nullopt;
    }
    const std::span<uint8_t> block = GetGuogMemShare(t.dataBlock);
    TPlan plan;
    int64_t id = 0;
    QString hash;
    auto add = [&plan](std::initializer_list<std::pair<const char*, QString>> rows) {
        for (const auto& [label, value] : rows)
            if (!value.isEmpty())
                plan.fields.append({QString::fromUtf8(label), value});
    };
    // What the user reads of the plan, as the bet log names it; the service's address, the
    // code file's digest and the program's bookkeeping stay out of the window.
    if (block.size() == size_t(GuogLayout::Dc::Size)) {
        const TGuogDcData d = ReadGuogDcBlock(block);
        id = d.id;
        hash = d.hash;
        add({{"期号", d.issue}, {"场次", MatchesText(d.matches)}, {"过关方式", d.pass},
             {"倍数", Times(d.multiple)}, {"过滤类型", d.filterType.value_or(QString())},
             {"过滤前注数", Bets(d.betsBefore)}, {"过滤后注数", Bets(d.betsAfter)}, {"过滤比例", d.ratio},
             {"过滤后金额", Yuan(d.money)}, {"过滤后中奖", d.prize}});
    } else if (block.size() == size_t(GuogLayout::Jc::Size)) {
        const TGuogJcData d = ReadGuogJcBlock(block);
        id = d.id;
        hash = d.hash;
        add({{"场次", MatchesText(d.matches)}, {"过关方式", d.pass}, {"SP", SpText(d.sp1 + d.sp2)}});
        if (d.proxyList)
            add({{"倍数", Times(d.multiple)}, {"原方案金额", d.amountBefore.value_or(QString())},
                 {"方案总金额", d.totalAmount.value_or(QString())}, {"中奖金额", d.prize}});
        else
            add({{"过滤种类", d.filterKind}, {"过滤类型", d.filterType}, {"过滤前注数", Bets(d.betsBefore)},
                 {"过滤后注数", Bets(d.betsAfter)}, {"过滤比例", d.ratio}, {"总投入金额", Yuan(d.invested)},
                 {"过滤后中奖", d.prize}});
        if (d.proxyList) {
            if (IsDigest(d.hash))
                plan.codeFile = Folders::Temp() + QLatin1Char('/') + d.hash;
        }
    } else {
        const TGuogR9Data d = ReadGuogR9Block(block);
        id = d.id;
        hash = d.hash;
        // A choose-9 plan's "pass" is its prize band.
        add({{"期号", d.issue}, {"场次", MatchesText(d.matches)}, {"奖金段", d.pass}, {"倍数", Times(d.multiple)},
             {"过滤前注数", Bets(d.betsBefore)}, {"过滤后注数", Bets(d.betsAfter)}, {"过滤比例", d.ratio},
             {"过滤后金额", Yuan(d.money)}});
    }
    // The picks the program wrote for the plan, beside its code files: a line a match, named as
    // users read it. Jingcai match ids mean nothing to a user, so the picks stand in for them.
    if (IsDigest(hash)) {
        QFile picks(Folders::Temp() + QLatin1Char('/') + hash + QLatin1String(GuogPicksSuffix));
        if (picks.open(QIODevice::ReadOnly)) {
            const QString text = FromAnsi(picks.read(64 * 1024)).trimmed().remove(QLatin1Char('\r'));
            if (!text.isEmpty() && block.size() == size_t(GuogLayout::Jc::Size))
                plan.fields.removeIf([](const auto& field) { return field.first == QStringLiteral("场次"); });
            add({{"投注内容", text}});
        }
    }
    block[size_t(GuogHandshakeOffset(t.dataBlock))] = 1;
    CloseGuogMemShare(t.dataBlock);
    CloseGuogMemShare(type);
    plan.className = QString::fromLatin1(window->windowClass);
    plan.caption = GuogCaption(t.dataBlock, id);
    return plan;
}
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption classOpt("class", "window class", QStringLiteral("name"));
    const QCommandLineOption captionOpt("caption", "window caption", QStringLiteral("text"));
    const QCommandLineOption codesOpt("codes", "code file", QStringLiteral("file"));
    const QCommandLineOption hiddenOpt("hidden", QStringLiteral("start without showing the window"));
    const QCommandLineOption ignoreCloseOpt("ignore-close", QStringLiteral("ignore close requests"));
    parser.addOptions({classOpt, captionOpt, codesOpt, hiddenOpt, ignoreCloseOpt});
    parser.process(app);

    // Started by the program without arguments: the plan comes through the shared blocks.
    std::optional<TPlan> plan;
    if (app.arguments().size() == 1) {
        plan = ReadHandedPlan();
        if (!plan) {
            std::fputs("vornex-parlay: no plan was handed over\n", stderr);
            return 1;
        }
    }

    const QString className = plan ? plan->className
                              : parser.value(classOpt).isEmpty() ? QStringLiteral("TfmGuog")
                                                                 : parser.value(classOpt);
    const QString caption = plan ? plan->caption
                            : parser.value(captionOpt).isEmpty() ? QStringLiteral("即时过关")
                                                                 : parser.value(captionOpt);

    QWidget window;
    window.setObjectName(className);
    window.setWindowTitle(caption);
    window.resize(GuogToolSize);
    if (const std::optional<QPoint> at = AskedPlace())
        window.move(*at);
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(caption, &window);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    // The plan's fields from the top down, scrolled when they are longer than the window.
    QScrollArea* fields = nullptr;
    if (plan) {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("fields"));
        auto* form = new QFormLayout(body);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::DontWrapRows);
        for (const auto& [label, value] : plan->fields) {
            auto* v = new QLabel(value, body);
            v->setTextFormat(Qt::PlainText);
            v->setWordWrap(true);
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            form->addRow(label, v);
        }
        fields = new QScrollArea(&window);
        fields->setObjectName(QStringLiteral("scrfields"));
        fields->setWidgetResizable(true);
        fields->setFrameShape(QFrame::NoFrame);
        fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fields->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fields->setWidget(body);
        layout->addWidget(fields, 1);
    }
    auto* codes = new QPlainTextEdit(&window);
    codes->setReadOnly(true);
    layout->addWidget(codes, 1);
    codes->setVisible(!plan || !plan->codeFile.isEmpty());   // a plan shows codes only when handed some
    const QString codeFile = plan ? plan->codeFile : parser.value(codesOpt);
    if (!codeFile.isEmpty()) {
        QFile file(codeFile);
        if (file.open(QIODevice::ReadOnly))
            codes->setPlainText(plan ? FromAnsi(file.read(4 * 1024 * 1024)) : QString::fromUtf8(file.read(4 * 1024 * 1024)));
    }

    WindowAnnouncer announcer(&window, className, caption);
    announcer.ignoreClose = parser.isSet(ignoreCloseOpt);
    if (!parser.isSet(hiddenOpt))
        window.show();
    // The window is this tool: closing it ends the tool, and so does losing the program.
    app.setQuitOnLastWindowClosed(false);
    QWidget* w = &window;
    class CloseWatch : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            return false;
        }
    } watch;
    w->installEventFilter(&watch);
    return app.exec();
}
