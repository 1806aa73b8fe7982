#include "RecordingUrlOpener.h"
#include "platform/FreedesktopFileManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString fileManagerName = QStringLiteral("org.freedesktop.FileManager1");

// Plays the desktop's file manager on its own connection to the test bus: records each ShowItems
// and answers it, or refuses it.
class StandInFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;
    bool refuse = false;

public Q_SLOTS:
    // Qt sends an empty reply by itself when the slot returns, which is the accepting case;
    // sendErrorReply() takes the place of that reply. The call is recorded either way, so a
    // refusal can be told from a call that did not arrive.
    void ShowItems(const QStringList& uris, const QString& startupId) {
        Q_UNUSED(startupId);
        shown.append(uris);
        Q_EMIT called();
        if (refuse)
            sendErrorReply(QDBusError::Failed, QStringLiteral("No window"));
    }

Q_SIGNALS:
    void called();
};
} // namespace

// The file manager asked over D-Bus to show an installed app, and the folder through the URL opener
// when no file manager answers.
class TestFreedesktopFileManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run under scripts/with-test-session");
    }

    void showItem_data() {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("opensFolder");
        QTest::newRow("file manager answers") << true << false << false;
        QTest::newRow("file manager refuses") << true << true << true;
        QTest::newRow("no file manager") << false << false << true;
    }
    void showItem() {
        QFETCH(bool, listening);
        QFETCH(bool, refuses);
        QFETCH(bool, opensFolder);

        QDBusConnection listener =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
        StandInFileManager standIn;
        standIn.refuse = refuses;
        if (listening) {
            // The object goes up before the name is claimed, so whoever finds the service also
            // finds the object.
            QVERIFY(listener.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &standIn,
                                            QDBusConnection::ExportAllSlots));
            QVERIFY(listener.registerService(fileManagerName));
        }
        // Also runs when a failed check returns early, and before `standIn` is destroyed. Without
        // it the name could still be owned in the next row, which may expect no file manager.
        const auto cleanup = qScopeGuard([&] {
            listener.unregisterService(fileManagerName);
            listener.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
            QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
        });

        RecordingUrlOpener opener;
        FreedesktopFileManager fileManager(QDBusConnection::sessionBus(), opener);
        // The spaces in the path show that the file manager gets an encoded URI, with %20 for each
        // space.
        fileManager.showItem(QStringLiteral("/tmp/Install Root/Focus Flow.app"));

        if (listening) {
            QTRY_COMPARE(standIn.shown.size(), 1);
            QCOMPARE(standIn.shown.first(), QStringList{QStringLiteral("file:///tmp/Install%20Root/Focus%20Flow.app")});
        }
        if (opensFolder) {
            QTRY_COMPARE(opener.opened.size(), 1);
            QCOMPARE(opener.opened.first(), QUrl::fromLocalFile(QStringLiteral("/tmp/Install Root")));
        } else {
            // The answer has come back: nothing else opens.
            QTest::qWait(200);
            QVERIFY(opener.opened.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestFreedesktopFileManager)
#include "tst_freedesktopfilemanager.moc"
