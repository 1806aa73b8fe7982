#include "ResponseCache.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "gui/catalog/CachedImageProvider.h"
#include "gui/shell/ShellNavigation.h"
#include "install/AppInstaller.h"
#include "install/KeptFolder.h"
#include "install/KeptVersions.h"
#include "update/ClientUpdateManager.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuorvanePlugin)

// The views' own behaviour, on real backends that the tests reach as QuorvaneTest.Fixture.
class Fixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(ShellNavigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(ClientUpdateManager* clientUpdates READ clientUpdates CONSTANT)
    Q_PROPERTY(CatalogStore* catalog READ catalog CONSTANT)
    Q_PROPERTY(CatalogStore* markupCatalog READ markupCatalog CONSTANT)
    Q_PROPERTY(QString markup READ markup CONSTANT)

public:
    Fixture()
        : m_catalog(publishedApps(), testNetwork(), Clock::system())
        , m_markupCatalog(markupApps(markupOn(m_markupHost)), testNetwork(), Clock::system())
        , m_navigation(m_catalog, Clock::system(), qEnvironmentVariable("QUORVANE_INSTALL_ROOT")) {
        m_clientUpdates.setAvailableDisplayVersion(u"9.9"_qs);
        m_clientUpdates.setAvailableBuildVersion(u"990"_qs);
    }

    ShellNavigation* navigation() { return &m_navigation; }
    // The sample apps; the first has a full page (five screenshots that never load), the second
    // none of the page's keys.
    CatalogStore* catalog() { return &m_catalog; }
    // The sample apps with markup in every text the shelf gives: tags, entities and an image on a
    // loopback host that counts who comes.
    CatalogStore* markupCatalog() { return &m_markupCatalog; }
    QString markup() const { return markupOn(m_markupHost); }
    Q_INVOKABLE int markupHostConnections() const { return m_markupConnections; }
    // A client update is known.
    ClientUpdateManager* clientUpdates() { return &m_clientUpdates; }
    Q_INVOKABLE void reset() { m_navigation.setSelection(ShelfDestination::explore()); }
    // Installs the first `count` sample apps at version 0.0.1 in the install folder, so that each
    // has an update, and reads the folder again.
    Q_INVOKABLE bool installOutdated(int count) {
        const QDir root(qEnvironmentVariable("QUORVANE_INSTALL_ROOT"));
        for (const CatalogApp& app : SampleCatalog::apps().mid(0, count)) {
            const QString contents = root.filePath(app.name + u".app/Contents"_qs);
            QFile plist(contents + u"/Info.plist"_qs);
            if (!QDir().mkpath(contents) || !plist.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            plist.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleShortVersionString</key><string>0.0.1</string></dict></plist>
)");
        }
        m_catalog.reloadInstalled();
        m_navigation.updates()->reload();
        return true;
    }
    // Keeps version `version` of the sample app at `index` as its earlier version (a copy without a
    // signature, so a revert refuses it), said to take `bytes`.
    Q_INVOKABLE bool keepEarlierVersion(int index, const QString& version, qint64 bytes) {
        const CatalogApp app = SampleCatalog::apps().value(index);
        const QString root = AppInstaller::installRoot();
        const QString bundle = KeptVersions::Folder::bundle(root, app.name);
        QFile plist(bundle + u"/Contents/Info.plist"_qs);
        if (!QDir().mkpath(bundle + u"/Contents"_qs) || !plist.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        plist.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleShortVersionString</key><string>%1</string></dict></plist>
)")
                        .arg(version)
                        .toUtf8());
        KeptVersions::Folder::writeRecord(root, {app.name, bundle, version, bytes, QDateTime::currentDateTimeUtc()});
        return KeptVersions::find(app.name).has_value();
    }
    // Empties the install folder and the kept versions, and reads the folder again.
    Q_INVOKABLE void removeInstalled() {
        QDir(AppInstaller::installRoot()).removeRecursively();
        QDir(KeptVersions::folder()).removeRecursively();
        m_catalog.reloadInstalled();
        m_navigation.updates()->reload();
    }
    // Puts a picture of `width` × `height` pixels in the response cache as `url`'s answer.
    Q_INVOKABLE bool cacheImage(const QUrl& url, int width, int height) const {
        return storePictureInResponseCache(url, QSize(width, height), Qt::darkCyan);
    }
    // The first `count` sample apps; `plain` takes away their hero texts and install button.
    Q_INVOKABLE QList<CatalogApp> sampleApps(int count, bool plain = false) const {
        QList<CatalogApp> apps = SampleCatalog::apps().mid(0, count);
        for (CatalogApp& app : apps) {
            if (plain) {
                app.heroHeadline.reset();
                app.heroCaption.reset();
                app.bannerShowsInstall = false;
            }
        }
        return apps;
    }

private:
    static QString markupOn(const QTcpServer& host) {
        return u"<b>Big</b> &amp; <font color=\"red\">ACCOUNT SUSPENDED</font><img src=\"http://127.0.0.1:%1/x.png\">"_qs
            .arg(host.serverPort());
    }
    static QList<CatalogApp> markupApps(const QString& markup) {
        QList<CatalogApp> apps = publishedApps();
        for (CatalogApp& app : apps) {
            app.name = app.name + markup;
            app.tagline = markup;
            app.heroHeadline = markup;
            app.heroCaption = markup;
            app.ratingLabel = markup;
            app.version = markup;
            app.platform = markup;
            app.description = markup + u"\n\n"_qs + markup;
            app.releaseNotes = markup + u'\n' + markup;
            app.developer = markup;
        }
        return apps;
    }
    bool listen() {
        QObject::connect(&m_markupHost, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_markupHost.nextPendingConnection()) {
                ++m_markupConnections;
                socket->deleteLater();
            }
        });
        return m_markupHost.listen(QHostAddress::LocalHost);
    }

    // The sample apps, each published (not coming soon) at version 1.0.0.
    static QList<CatalogApp> publishedApps() {
        QList<CatalogApp> apps = SampleCatalog::apps();
        for (CatalogApp& app : apps) {
            app.comingSoon = false;
            app.version = u"1.0.0"_qs;
        }
        CatalogApp& full = apps[0];
        full.description = u"First paragraph.\n\nSecond paragraph."_qs;
        for (int i = 1; i <= 5; ++i)
            full.screenshotUrls.append(u"http://127.0.0.1:9/screenshots/%1.png"_qs.arg(i));
        full.releaseNotes = u"Faster.\nSmaller."_qs;
        full.downloadSize = 48'200'000;
        full.developer = u"Northlight Labs"_qs;
        full.website = u"https://northlight.example/app"_qs;
        return apps;
    }

    QTcpServer m_markupHost;
    int m_markupConnections = 0;
    bool m_listening = listen();
    CatalogStore m_catalog;
    CatalogStore m_markupCatalog;
    ShellNavigation m_navigation;
    ClientUpdateManager m_clientUpdates;
};

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        m_environment = std::make_unique<TestEnvironment>();
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9");
        qputenv("QUORVANE_INSTALL_ROOT", QFile::encodeName(m_environment->path() + u"/Applications"_qs));
        // A publisher key that signs nothing here, so that an unsigned copy is checked and refused
        // whatever key the build trusts by default.
        qputenv("QUORVANE_PUBLISHER_KEYS", "RWQBAgMEBQYHCCAhIiMkJSYnKCkqKywtLi8wMTIzNDU2Nzg5Ojs8PT4/");
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->addImageProvider(QStringLiteral("httpcache"), new CachedImageProvider);
        m_fixture = std::make_unique<Fixture>();
        qmlRegisterSingletonInstance("QuorvaneTest", 1, 0, "Fixture", m_fixture.get());
    }

private:
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<Fixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_quickviews, Setup)
#include "tst_quickviews.moc"
