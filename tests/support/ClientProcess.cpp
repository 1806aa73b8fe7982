#include "ClientProcess.h"

#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace ClientProcess {

void start(QProcess& process, const QStringList& arguments, const QProcessEnvironment& environment) {
    process.setProcessEnvironment(environment);
    process.start(TestEnvironment::clientBinary(), arguments);
    process.closeWriteChannel();
}

Run finish(QProcess& process, std::chrono::milliseconds timeout) {
    const auto ended = [&] { return process.state() == QProcess::NotRunning; };
    if (!QTest::qWaitFor(ended, static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    Run run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    // A crash is never what a test expects: say which signal ended it and what it printed.
    if (process.exitStatus() == QProcess::CrashExit)
        qWarning("%s %s ended by signal %d; it printed:\n%s%s", qPrintable(process.program()),
                 qPrintable(process.arguments().join(u' ')), process.exitCode(), qPrintable(run.out),
                 qPrintable(run.err));
    return run;
}

Run run(const QStringList& arguments, const QProcessEnvironment& environment, std::chrono::milliseconds timeout) {
    QProcess process;
    start(process, arguments, environment);
    return finish(process, timeout);
}

bool signIn(const QProcessEnvironment& environment) {
    QProcess client;
    // Only the set-up of a test: the sign-in command's own checks, leaks included, are those of the
    // sign-in tests. Its exit under the leak checker is otherwise at the mercy of the network
    // library's threads, which are still ending when the program does.
    QProcessEnvironment setUp = environment;
    setUp.insert(QStringLiteral("ASAN_OPTIONS"),
                 setUp.value(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1")) +
                     QStringLiteral(":detect_leaks=0"));
    start(client, {QStringLiteral("sign-in"), QStringLiteral("--no-browser")}, setUp);
    // The sign-in address is one line; under a slow build it may arrive in pieces.
    while (!client.canReadLine()) {
        if (!client.waitForReadyRead(30000))
            return false;
    }
    const QUrl address(QString::fromUtf8(client.readLine().trimmed()));
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    QElapsedTimer clock;
    clock.start();
    while (!reply->isFinished() && clock.elapsed() < 30000)
        QTest::qWait(20);
    reply->deleteLater();
    const bool finished = client.waitForFinished(30000);
    if (!finished || client.exitCode() != 0)
        qWarning("sign-in ended with %d: %s", client.exitCode(), client.readAllStandardError().right(3000).constData());
    return finished && client.exitCode() == 0;
}

} // namespace ClientProcess
