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
#include <QVBoxLayout>
#include <QWidget>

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

QString Num(int32_t v)
{
    return QString::number(v);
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
    auto add = [&plan](std::initializer_list<std::pair<const char*, QString>> rows) {
        for (const auto& [label, value] : rows)
            plan.fields.append({QString::fromUtf8(label), value});
    };
    add({{"服务地址", t.baseUrl}});
    if (block.size() == size_t(GuogLayout::Dc::Size)) {
        const TGuogDcData d = ReadGuogDcBlock(block);
        id = d.id;
        add({{"期号", d.issue}, {"过关方式", d.pass},
             {"过滤类型", d.filterType.value_or(QString())},
             {"过滤前注数", Num(d.betsBefore)}, {"过滤后注数", Num(d.betsAfter)},
             {"过滤比例", d.ratio}, {"倍数", Num(d.multiple)},
             {"过滤后金额", Num(d.money)}, {"过滤后中奖", d.prize},
             {"进度", Num(d.progress)}, {"场次", d.matches},
             {"号码", d.hash}});
    } else if (block.size() == size_t(GuogLayout::Jc::Size)) {
        const TGuogJcData d = ReadGuogJcBlock(block);
        id = d.id;
        add({{"过关方式", d.pass}, {"过滤种类", d.filterKind},
             {"过滤类型", d.filterType}, {"过滤前注数", Num(d.betsBefore)},
             {"过滤后注数", Num(d.betsAfter)}, {"过滤比例", d.ratio},
             {"总投入金额", Num(d.invested)}, {"过滤后中奖", d.prize},
             {"进度", Num(d.progress)}, {"场次", d.matches},
             {"SP", d.sp1 + d.sp2}, {"号码", d.hash}});
        if (d.proxyList) {
            add({{"原方案金额", d.amountBefore.value_or(QString())},
                 {"方案总金额", d.totalAmount.value_or(QString())},
                 {"倍数", Num(d.multiple)}});
            // The program names the file by the plan's digest; nothing else is taken for a name.
            static const QRegularExpression digest(QStringLiteral("\\A[0-9A-Fa-f]{32}\\z"));
            if (digest.match(d.hash).hasMatch())
                plan.codeFile = Folders::Temp() + QLatin1Char('/') + d.hash;
        } else {
            add({{"tmo", Num(d.tmo)}, {"tmv", Num(d.tmv)},
                 {"混合过滤", Num(d.mixed)}});
        }
    } else {
        const TGuogR9Data d = ReadGuogR9Block(block);
        id = d.id;
        add({{"期号", d.issue}, {"过关方式", d.pass},
             {"过滤前注数", Num(d.betsBefore)}, {"过滤后注数", Num(d.betsAfter)},
             {"过滤比例", d.ratio}, {"倍数", Num(d.multiple)},
             {"过滤后金额", Num(d.money)}, {"场次", d.matches},
             {"号码", d.hash}});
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
    window.resize(420, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(caption, &window);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    if (plan) {
        auto* form = new QFormLayout;
        for (const auto& [label, value] : plan->fields) {
            auto* v = new QLabel(value, &window);
            v->setTextFormat(Qt::PlainText);
            v->setWordWrap(true);
            form->addRow(label, v);
        }
        layout->addLayout(form);
    }
    auto* codes = new QPlainTextEdit(&window);
    codes->setReadOnly(true);
    layout->addWidget(codes);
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
