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
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

Run run(const QStringList& arguments, const QProcessEnvironment& environment, std::chrono::milliseconds timeout) {
    QProcess process;
    start(process, arguments, environment);
    return finish(process, timeout);
}

bool signIn(const QProcessEnvironment& environment) {
    QProcess client;
    start(client, {QStringLiteral("sign-in"), QStringLiteral("--no-browser")}, environment);
    if (!client.waitForReadyRead(30000))
        return false;
    const QUrl address(QString::fromUtf8(client.readLine().trimmed()));
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    QElapsedTimer clock;
    clock.start();
    while (!reply->isFinished() && clock.elapsed() < 30000)
        QTest::qWait(20);
    reply->deleteLater();
    return client.waitForFinished(30000) && client.exitCode() == 0;
}

} // namespace ClientProcess
