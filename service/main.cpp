// vornex-service: the local stand-in of the application service.
//
//   vornex-service --port 18480 [--db service.db] [--demo]
//       serves on 127.0.0.1:18480 until it is stopped (SIGINT, SIGTERM); without --db its
//       database is service.db in the user's data folder (vsvc::defaultDbPath)
//   vornex-service --write-client-config PATH --port 18480 [--db service.db]
//       writes the program's vornex.conf pointing at that service and trusting the key that
//       signs its update packages (kept beside the database, made when missing), and exits
#include "LocalService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Ends of the socket pair that carries a stop signal into the Qt event loop: onSignal writes to
// [1], the notifier in main watches [0]. Both stay -1 until main creates the pair.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where Qt calls, locks and allocation are not allowed. It therefore sends
// just one byte with write() and leaves the quitting to the event loop. The result is ignored
// because a handler could do nothing about a failure.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[1], &c, 1);
}
}

// Exit codes: 2 for a bad port, 1 when a later step fails, 0 after writing the client
// configuration, otherwise the event loop's result.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vornex-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the Vornex application service"));
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                               QStringLiteral("port"), QStringLiteral("18480"));
    QCommandLineOption dbOpt(QStringLiteral("db"),
                             QStringLiteral("SQLite database file (default: service.db in the folder vornex-service of "
                                            "the user's data folder)."),
                             QStringLiteral("file"));
    QCommandLineOption demoOpt(QStringLiteral("demo"), QStringLiteral("Create the demo accounts and demo data."));
    QCommandLineOption configOpt(QStringLiteral("write-client-config"),
                                 QStringLiteral("Write the program's vornex.conf for this port and database and exit."),
                                 QStringLiteral("path"));
    parser.addOptions({portOpt, dbOpt, demoOpt, configOpt});
    parser.process(app);

    bool ok = false;
    const int port = parser.value(portOpt).toInt(&ok);
    // toInt clears ok for empty or non-numeric text, so "abc" ends here just as 70000 does; 0
    // passes.
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "vornex-service: bad port %s\n", qPrintable(parser.value(portOpt)));
        return 2;
    }

    std::string dbPath = parser.value(dbOpt).toStdString();
    try {
        // The default path is worked out just when --db is absent, inside the try because finding
        // it can throw.
        if (!parser.isSet(dbOpt))
            dbPath = vsvc::defaultDbPath();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vornex-service: %s\n", e.what());
        return 1;
    }

    // This mode returns before any service is created. The keys are looked up by dbPath, so the
    // configuration matches a service run with the same --db.
    if (parser.isSet(configOpt)) {
        vsvc::UpdateKeys keys;
        try {
            keys = vsvc::loadUpdateKeys(dbPath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vornex-service: %s\n", e.what());
            return 1;
        }
        if (!vsvc::writeClientConfig(parser.value(configOpt), port, keys.publicKey)) {
            std::fprintf(stderr, "vornex-service: cannot write %s\n", qPrintable(parser.value(configOpt)));
            return 1;
        }
        return 0;
    }

    vsvc::ServiceOptions options;
    options.dbPath = dbPath;
    options.demo = parser.isSet(demoOpt);
    vsvc::LocalService service(options);
    if (!service.start(port)) {
        std::fprintf(stderr, "vornex-service: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    std::printf("vornex-service listening on %s\n", qPrintable(service.baseUrl()));
    if (options.demo)
        std::printf("demo accounts: demo / demo123, test / test123, vip / vip12345\n");
    // Stdout is block-buffered when it goes to a pipe or file; without the flush, a process
    // waiting for the address line would not see it while the service runs.
    std::fflush(stdout);

    // The pair must exist before the handlers are installed, or onSignal would write to descriptor
    // -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const int rc = app.exec();
    // Reached once quit() has ended exec(), so the service is stopped in normal code and not
    // inside the signal handler.
    service.stop();
    return rc;
}
