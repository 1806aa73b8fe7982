#include "ClientProcess.h"

#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace ClientProcess {

QProcessEnvironment checkedEnvironment(const QProcessEnvironment& environment) {
    // Under the sanitizers the client is checked for memory errors but not for leaks at its exit:
    // that check races the network library's threads, which are still ending when a command
    // does, and fails a test at random. The code paths of the commands are leak-checked in the
    // tests that run them in-process, where everything is torn down in order.
    QProcessEnvironment checked = environment;
    if (checked.contains(QStringLiteral("ASAN_OPTIONS")))
        checked.insert(QStringLiteral("ASAN_OPTIONS"),
                       checked.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return checked;
}

void start(QProcess& process, const QStringList& arguments, const QProcessEnvironment& environment) {
    process.setProcessEnvironment(checkedEnvironment(environment));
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
    start(client, {QStringLiteral("sign-in"), QStringLiteral("--no-browser")}, environment);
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
