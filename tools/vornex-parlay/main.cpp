// The instant-parlay tool: a window that shows one plan's live parlay state. It announces its
// window class and caption to the program's window registry, so that the program can find it,
// bring it back to the front and close it.
//
//   vornex-parlay --class <window class> --caption <caption> [--codes <file>] [--hidden]
//                 [--ignore-close]

#include "ui/kit/WindowAnnouncer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption classOpt(QStringLiteral("class"), QStringLiteral("window class"), QStringLiteral("name"));
    const QCommandLineOption captionOpt(QStringLiteral("caption"), QStringLiteral("window caption"), QStringLiteral("text"));
    const QCommandLineOption codesOpt(QStringLiteral("codes"), QStringLiteral("code file"), QStringLiteral("file"));
    const QCommandLineOption hiddenOpt(QStringLiteral("hidden"), QStringLiteral("start without showing the window"));
    const QCommandLineOption ignoreCloseOpt(QStringLiteral("ignore-close"), QStringLiteral("ignore close requests"));
    parser.addOptions({classOpt, captionOpt, codesOpt, hiddenOpt, ignoreCloseOpt});
    parser.process(app);

    const QString className = parser.value(classOpt).isEmpty() ? QStringLiteral("TfmGuog") : parser.value(classOpt);
    const QString caption = parser.value(captionOpt).isEmpty() ? QStringLiteral("即时过关") : parser.value(captionOpt);

    QWidget window;
    window.setObjectName(className);
    window.setWindowTitle(caption);
    window.resize(420, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(caption, &window);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* codes = new QPlainTextEdit(&window);
    codes->setReadOnly(true);
    layout->addWidget(codes);
    if (parser.isSet(codesOpt)) {
        QFile file(parser.value(codesOpt));
        if (file.open(QIODevice::ReadOnly))
            codes->setPlainText(QString::fromUtf8(file.read(4 * 1024 * 1024)));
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
