#pragma once

#include "RecordingUrlOpener.h"
#include "ServiceProcess.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"

#include "auth/OAuthClient.h"
#include "install/AppInstall.h"
#include "platform/Clock.h"
#include "platform/DiskSpace.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

// A local service, a signed-in member, a private temporary folder and install folder: everything
// an installation touches, isolated for one test program. Create it in initTestCase(), before
// anything reads the service address.
class InstallFixture {
public:
    struct Outcome {
        Result<QString, AppInstallError> result{AppInstallError::installFailed(QStringLiteral("did not finish"))};
        QList<AppInstallProgress> reports;
        bool reportsOnMainThread = true;
    };

    bool start(const QString& account = QStringLiteral("member")) {
        if (!service.start())
            return false;
        // Working folders and downloads go to the temporary folder: a private one shows what is left.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
        qputenv("QUORVANE_LAUNCH_LOG", launchLog().toLocal8Bit());
        service.applyClientEnvironment();
        const auto tokens = service.obtainTokens(account);
        if (!tokens)
            return false;
        token = tokens->accessToken;
        client = std::make_unique<OAuthClient>(browser, testNetwork(), Clock::system());
        return true;
    }

    QString installRoot() const { return m_root.filePath(QStringLiteral("Applications/Quorvane")); }
    // What the fixture's installations work with: its install folder, the system's clock, and the
    // disks and retry pauses a test sets.
    InstallContext context() const { return {installRoot(), Clock::system(), *disks, pauses}; }

    QString launchLog() const { return m_root.filePath(QStringLiteral("launches.log")); }

    // What the temporary folder holds (downloads and working folders left behind).
    QStringList temporaryLeftovers() const {
        return QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QCoro::Task<Outcome> installTask(QString slug, QString appName, QString accessToken) {
        auto outcome = co_await installTask(std::move(slug), std::move(appName), std::move(accessToken), context());
        co_return outcome;
    }
    QCoro::Task<Outcome> installTask(QString slug, QString appName, QString accessToken, InstallContext context) {
        auto outcome = std::make_shared<Outcome>();
        auto* mainThread = QThread::currentThread();
        const AppInstallProgressHandler record = [outcome, mainThread](const AppInstallProgress& progress) {
            outcome->reports.append(progress);
            if (QThread::currentThread() != mainThread)
                outcome->reportsOnMainThread = false;
        };
        outcome->result =
            co_await AppInstaller::install(slug, appName, accessToken, *client, std::move(context), record);
        co_return *outcome;
    }

    Outcome install(const QString& slug, const QString& appName = {}, std::optional<QString> accessToken = {}) {
        auto outcome = TaskRunner::run(installTask(slug, appName, accessToken.value_or(token)), 120000);
        return outcome ? *outcome : Outcome{};
    }
    // The same into another install folder.
    Outcome installInto(const QString& root, const QString& slug) {
        InstallContext other = context();
        other.installRoot = root;
        auto outcome = TaskRunner::run(installTask(slug, {}, token, std::move(other)), 120000);
        return outcome ? *outcome : Outcome{};
    }

    TestEnvironment environment;
    ServiceProcess service;
    RecordingUrlOpener browser;
    std::unique_ptr<OAuthClient> client;
    QString token;
    const DiskSpace* disks = &DiskSpace::system();
    DownloadResume::PauseHook pauses;

private:
    QTemporaryDir m_temp;
    QTemporaryDir m_root;
};

inline const char* messageOf(const Result<QString, AppInstallError>& result) {
    static QByteArray text;
    text = result.ok() ? QByteArray() : result.error().message().toUtf8();
    return text.constData();
}
