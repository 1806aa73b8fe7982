/*
 * Turns the command line into ServiceOptions, then prepares and runs the service. Option values
 * are checked one by one, and the first bad one ends the program with a message on stderr. Exit
 * status 2 means a rejected value or failed preparation, 1 that run() reported failure, and 0 that
 * it succeeded.
 */
#include "Service.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char* argv[]) {
    // libarchive needs a UTF-8 locale for non-ASCII entry names.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvane-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The local stand-in for the Quorvane service, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder (keys, archives)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption autoApprove(QStringLiteral("auto-approve"),
                                         QStringLiteral("Sign in as this demo account without the sign-in page."),
                                         QStringLiteral("ACCOUNT"));
    const QCommandLineOption tokenLifetime(QStringLiteral("token-lifetime"),
                                           QStringLiteral("Access-token lifetime in seconds."),
                                           QStringLiteral("SECONDS"), QStringLiteral("3600"));
    const QCommandLineOption codeLifetime(QStringLiteral("code-lifetime"),
                                          QStringLiteral("Authorisation-code lifetime in seconds."),
                                          QStringLiteral("SECONDS"), QStringLiteral("60"));
    const QCommandLineOption requestDeadline(QStringLiteral("request-deadline"),
                                             QStringLiteral("Seconds a request may take to arrive."),
                                             QStringLiteral("SECONDS"), QStringLiteral("10"));
    parser.addOptions({port, data, autoApprove, tokenLifetime, codeLifetime, requestDeadline});
    // Ends the process itself for --help and for unknown options, so the code below sees only
    // options declared above.
    parser.process(app);

    // Returns the exit status, so `return fail(...)` in main both reports and stops.
    const auto fail = [](const QString& message) {
        std::fprintf(stderr, "quorvane-service: %s\n", qPrintable(message));
        return 2;
    };
    ServiceOptions options;
    bool ok = false;
    // Text, an empty value and negative numbers clear `ok`; 70000 converts but fails the range
    // test. Without that test the cast below would wrap 65536 to 0, which asks for a free port.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535)
        return fail(QStringLiteral("--port takes a number from 0 to 65535."));
    options.port = static_cast<quint16>(portNumber);
    options.dataPath = parser.value(data);
    // The option has no default, so leaving it out also gives an empty string.
    if (options.dataPath.isEmpty())
        return fail(QStringLiteral("--data DIR is required."));
    // toInt() sets `ok` anew each time, so test it before the next conversion. Text or a number
    // too large for int clears it, while 0 and -5 convert and are refused by the lower bound.
    options.tokenLifetime = parser.value(tokenLifetime).toInt(&ok);
    if (!ok || options.tokenLifetime < 1)
        return fail(QStringLiteral("--token-lifetime takes a positive number of seconds."));
    options.codeLifetime = parser.value(codeLifetime).toInt(&ok);
    if (!ok || options.codeLifetime < 1)
        return fail(QStringLiteral("--code-lifetime takes a positive number of seconds."));
    options.requestDeadline = parser.value(requestDeadline).toInt(&ok);
    if (!ok || options.requestDeadline < 1)
        return fail(QStringLiteral("--request-deadline takes a positive number of seconds."));
    options.autoApprove = parser.value(autoApprove);

    Service service(options);
    // Without the option the name is empty and the lookup is skipped. A wrong name ends the
    // program before prepare() runs.
    if (!options.autoApprove.isEmpty() && !AccountDirectory().account(options.autoApprove))
        return fail(QStringLiteral("No demo account named “%1”.").arg(options.autoApprove));
    if (!service.prepare())
        return fail(service.errorString());
    // Printed only once preparation has succeeded, and before run(), whose result becomes the exit
    // status.
    service.printStartLines();
    return service.run() ? 0 : 1;
}
