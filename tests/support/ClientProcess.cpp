#include "ClientProcess.h"

#include "TestEnvironment.h"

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

} // namespace ClientProcess
