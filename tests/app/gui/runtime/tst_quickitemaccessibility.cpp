#include "gui/runtime/QuickItemAccessibility.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <memory>

namespace {
// What a screen reader would be told: the state changes the window announces.
struct Announcement {
    QObject* object = nullptr;
    QAccessible::State changed;
};
QList<Announcement> announcements;

void recordAnnouncement(QAccessibleEvent* event) {
    if (event->type() == QAccessible::StateChanged)
        announcements.append({event->object(), static_cast<QAccessibleStateChangeEvent*>(event)->changedStates()});
}

const char* const scene = R"(
import QtQuick
import QtQuick.Controls.Basic

Window {
    width: 400; height: 300; visible: true
    Column {
        Button { objectName: "get"; text: "Get" }
        Button { objectName: "comingSoon"; text: "Coming soon"; enabled: false }
        Row {
            objectName: "disabledRow"; enabled: false
            Button { objectName: "open"; text: "Open" }
        }
        Text {
            objectName: "caption"; text: "Not yet available"; enabled: false
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
)";
} // namespace

// A disabled item is heard as disabled (Qt Quick 6.4 reports every item enabled over AT-SPI), with its
// role, name and actions as before, and a change of its enabled state is announced.
class TestQuickItemAccessibility : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_window;

    QQuickItem* item(const QString& name) const { return m_window->findChild<QQuickItem*>(name); }

private Q_SLOTS:
    void initTestCase() {
        QuickItemAccessibility::install();
        // As when a screen reader listens: controls name themselves and events are delivered.
        QAccessible::installUpdateHandler(&recordAnnouncement);
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());

        QQmlComponent component(&m_engine);
        // A local address: the scene compiles at once.
        component.setData(scene, QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("Scene.qml"))));
        m_window.reset(component.create());
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow*>(m_window.get())));
    }

    void state_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("enabled button") << u"get"_qs << QAccessible::Button << u"Get"_qs << false;
        QTest::newRow("disabled button") << u"comingSoon"_qs << QAccessible::Button << u"Coming soon"_qs << true;
        QTest::newRow("button in a disabled row") << u"open"_qs << QAccessible::Button << u"Open"_qs << true;
        QTest::newRow("disabled text") << u"caption"_qs << QAccessible::StaticText << u"Not yet available"_qs << true;
    }

    void state() {
        QFETCH(QString, objectName);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(bool, disabled);
        QQuickItem* control = item(objectName);
        QVERIFY(control);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        const QAccessible::State state = iface->state();
        QCOMPARE(bool(state.disabled), disabled);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(!state.invisible);
        if (role == QAccessible::Button) {
            // Only a control that can be used takes the focus; every button keeps its press action.
            QCOMPARE(bool(state.focusable), !disabled);
            QVERIFY(iface->actionInterface());
            QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
    }

    void enabledChangeIsAnnounced_data() {
        QTest::addColumn<QString>("changed"); // the item whose enabled property is set
        QTest::addColumn<QString>("heard");   // the control whose state a reader hears change
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a button disabled") << u"get"_qs << u"get"_qs << false;
        QTest::newRow("a button enabled again") << u"get"_qs << u"get"_qs << true;
        QTest::newRow("a button enabled") << u"comingSoon"_qs << u"comingSoon"_qs << true;
        QTest::newRow("its row enabled") << u"disabledRow"_qs << u"open"_qs << true;
        QTest::newRow("its row disabled again") << u"disabledRow"_qs << u"open"_qs << false;
    }

    void enabledChangeIsAnnounced() {
        QFETCH(QString, changed);
        QFETCH(QString, heard);
        QFETCH(bool, enabled);
        QQuickItem* control = item(heard);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        QCOMPARE(bool(iface->state().disabled), control->isEnabled() == false);

        announcements.clear();
        item(changed)->setEnabled(enabled);
        const auto found = std::find_if(announcements.cbegin(), announcements.cend(),
                                        [control](const Announcement& a) { return a.object == control; });
        QVERIFY2(found != announcements.cend(), "no state change was announced for the control");
        QVERIFY(found->changed.disabled);
        QCOMPARE(bool(iface->state().disabled), !enabled);
        QCOMPARE(iface->text(QAccessible::Name), control->property("text").toString());

        // Setting the same value again announces nothing.
        announcements.clear();
        item(changed)->setEnabled(enabled);
        QVERIFY(announcements.isEmpty());
    }
};

QTEST_MAIN(TestQuickItemAccessibility)
#include "tst_quickitemaccessibility.moc"
