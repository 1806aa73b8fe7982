// The system's network conditions as NetworkManager tells them: a stand-in of NetworkManager on the
// test's private bus, made the process's system bus, answers what the NetworkManager backend of
// QNetworkInformation asks (the manager's state, connectivity and primary connection, that
// connection's device and its metered flag) and announces its changes as NetworkManager does.

#include "platform/NetworkConditions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QThread>

namespace {
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString connectionPath = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/1");
const QString devicePath = QStringLiteral("/org/freedesktop/NetworkManager/Devices/1");

// NetworkManager's numbers (nm-dbus-types): NMState, NMConnectivityState, NMMetered.
constexpr quint32 stateDisconnected = 20;
constexpr quint32 stateConnectedGlobal = 70;
constexpr quint32 connectivityNone = 1;
constexpr quint32 connectivityFull = 4;
constexpr quint32 meteredUnknown = 0;
constexpr quint32 meteredYes = 1;
constexpr quint32 meteredNo = 2;
constexpr quint32 meteredGuessYes = 3;
constexpr quint32 meteredGuessNo = 4;
constexpr quint32 deviceEthernet = 1;

class FakeManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State MEMBER state)
    Q_PROPERTY(uint Connectivity MEMBER connectivity)
    Q_PROPERTY(uint Metered MEMBER metered)
    Q_PROPERTY(QDBusObjectPath PrimaryConnection MEMBER primaryConnection)
public:
    uint state = stateConnectedGlobal;
    uint connectivity = connectivityFull;
    uint metered = meteredNo;
    QDBusObjectPath primaryConnection{connectionPath};
};

class FakeActiveConnection : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Connection.Active")
    Q_PROPERTY(QList<QDBusObjectPath> Devices MEMBER devices)
public:
    QList<QDBusObjectPath> devices{QDBusObjectPath(devicePath)};
};

class FakeDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device")
    Q_PROPERTY(uint Metered MEMBER metered)
    Q_PROPERTY(uint DeviceType MEMBER deviceType)
public:
    uint metered = meteredNo;
    uint deviceType = deviceEthernet;
};
} // namespace

class TestNetworkConditions : public QObject {
    Q_OBJECT

private:
    // The stand-in answers from a thread of its own: the backend asks with blocking calls.
    QThread m_standInThread;
    FakeManager m_manager;
    FakeActiveConnection m_connection;
    FakeDevice m_device;
    QDBusConnection m_bus{QStringLiteral("unset")};

    void announce(quint32 state, quint32 connectivity, quint32 metered) {
        QMetaObject::invokeMethod(
            &m_manager,
            [&] {
                m_manager.state = state;
                m_manager.connectivity = connectivity;
                m_manager.metered = metered;
                m_device.metered = metered;
            },
            Qt::BlockingQueuedConnection);
        QDBusMessage changed = QDBusMessage::createSignal(
            managerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        changed << QStringLiteral("org.freedesktop.NetworkManager")
                << QVariantMap{{QStringLiteral("State"), QVariant::fromValue(state)},
                               {QStringLiteral("Connectivity"), QVariant::fromValue(connectivity)},
                               {QStringLiteral("Metered"), QVariant::fromValue(metered)}}
                << QStringList();
        QVERIFY(m_bus.send(changed));
    }

private Q_SLOTS:
    void initTestCase() {
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY2(!address.isEmpty(), "run under scripts/with-test-session");
        // The private bus stands in for the system bus, before anything of the process uses one.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
        m_standInThread.start();
        for (QObject* object : std::initializer_list<QObject*>{&m_manager, &m_connection, &m_device})
            object->moveToThread(&m_standInThread);
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("network-manager"));
        QVERIFY(m_bus.isConnected());
        const auto options = QDBusConnection::ExportAllProperties;
        QVERIFY(m_bus.registerObject(managerPath, &m_manager, options));
        QVERIFY(m_bus.registerObject(connectionPath, &m_connection, options));
        QVERIFY(m_bus.registerObject(devicePath, &m_device, options));
        QVERIFY(m_bus.registerService(QStringLiteral("org.freedesktop.NetworkManager")));
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(m_bus.name());
        // Back to this thread, from their own, before they end with the test.
        QThread* here = QThread::currentThread();
        for (QObject* object : std::initializer_list<QObject*>{&m_manager, &m_connection, &m_device})
            QMetaObject::invokeMethod(
                object, [object, here] { object->moveToThread(here); }, Qt::BlockingQueuedConnection);
        m_standInThread.quit();
        m_standInThread.wait();
    }

    // As the process starts: the state NetworkManager has then.
    void readsTheStateAtStart() {
        const NetworkState state = NetworkConditions::system().read();
        QVERIFY(state.online);
        QVERIFY(!state.metered);
    }

    // Each later change NetworkManager announces, read by the next look.
    void followsTheChanges_data() {
        QTest::addColumn<quint32>("state");
        QTest::addColumn<quint32>("connectivity");
        QTest::addColumn<quint32>("metered");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("isMetered");
        QTest::newRow("metered") << stateConnectedGlobal << connectivityFull << meteredYes << true << true;
        QTest::newRow("unmetered") << stateConnectedGlobal << connectivityFull << meteredNo << true << false;
        QTest::newRow("guessed metered") << stateConnectedGlobal << connectivityFull << meteredGuessYes << true << true;
        QTest::newRow("guessed unmetered")
            << stateConnectedGlobal << connectivityFull << meteredGuessNo << true << false;
        // What NetworkManager does not know is no objection.
        QTest::newRow("metered unknown") << stateConnectedGlobal << connectivityFull << meteredUnknown << true << false;
        QTest::newRow("disconnected") << stateDisconnected << connectivityNone << meteredNo << false << false;
        QTest::newRow("connected again") << stateConnectedGlobal << connectivityFull << meteredNo << true << false;
    }

    void followsTheChanges() {
        QFETCH(quint32, state);
        QFETCH(quint32, connectivity);
        QFETCH(quint32, metered);
        QFETCH(bool, online);
        QFETCH(bool, isMetered);
        announce(state, connectivity, metered);
        QTRY_COMPARE(NetworkConditions::system().read().online, online);
        QTRY_COMPARE(NetworkConditions::system().read().metered, isMetered);
    }
};

QTEST_GUILESS_MAIN(TestNetworkConditions)
#include "tst_networkconditions.moc"
