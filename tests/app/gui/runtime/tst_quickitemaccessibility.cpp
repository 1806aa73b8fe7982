/*
 * Checks what a screen reader is told about Qt Quick items once QuickItemAccessibility is
 * installed: state, role, name, focus, value and place on the display. One QML scene is shown in
 * initTestCase() and shared by the slots, which find items by objectName and query their
 * accessible interfaces. Changes arrive through an update handler that collects them in two lists,
 * and a slot clears a list just before the step it watches. The slots run in the order they are
 * declared, on the same window, so what one changes is still there for the next.
 */
#include "gui/runtime/QuickItemAccessibility.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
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
    // A flag set here means that this state flipped, in either direction; the new value has to be
    // read from the interface.
    QAccessible::State changed;
};
// Outside the test class, because the update handler is a plain function with no object to write
// to.
QList<Announcement> announcements;

// The object whose value changed, with the value the event carried.
QList<std::pair<QObject*, QVariant>> valueChanges;

// The event type is checked before each cast, since it tells which event class is behind the
// pointer. Other kinds of event are dropped.
void recordAnnouncement(QAccessibleEvent* event) {
    if (event->type() == QAccessible::StateChanged)
        announcements.append({event->object(), static_cast<QAccessibleStateChangeEvent*>(event)->changedStates()});
    if (event->type() == QAccessible::ValueChanged)
        valueChanges.append({event->object(), static_cast<QAccessibleValueChangeEvent*>(event)->value()});
}

// The button "open" is not disabled itself, only through its row. The list is a focus scope with
// cell1 marked inside it, so the keyboard focus lands on cell1 when the window is active. The
// first popup is visible from the start but takes no focus, and the second stays closed until
// popupFocus() opens it. The progress bar is a bare Rectangle with a role and a value property.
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
        Text {
            objectName: "shelfTitle"; text: "Quorvane Apps"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "link"; text: "quorvane.example"; activeFocusOnTab: true
            Accessible.role: Accessible.Link
            Accessible.name: text
        }
        FocusScope {
            objectName: "list"; width: 200; height: 40; focus: true
            Accessible.role: Accessible.List
            Accessible.name: "Apps"
            Row {
                Button { objectName: "cell0"; text: "Get 0" }
                Button { objectName: "cell1"; text: "Get 1"; focus: true }
            }
        }
        Rectangle {
            objectName: "progress"; width: 100; height: 4
            property real value: 0.25
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Installing Focus Flow"
        }
    }
    Popup {
        objectName: "popup"; visible: true
        Button { text: "Sign out" }
    }
    Popup {
        objectName: "focusedPopup"; focus: true
        Button { objectName: "signOut"; text: "Sign out"; focus: true }
    }
}
)";
} // namespace

// A disabled item is heard as disabled (Qt Quick 6.4 reports every item enabled over AT-SPI), with its
// role, name and actions as before, and a change of its enabled state is announced.
class TestQuickItemAccessibility : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after the engine, so the window is destroyed while the engine that runs its
    // bindings still exists.
    std::unique_ptr<QObject> m_window;

    // Searches the whole object tree below the window and gives null when no item has the name.
    QQuickItem* item(const QString& name) const { return m_window->findChild<QQuickItem*>(name); }

private Q_SLOTS:
    void initTestCase() {
        // Comes before the scene exists: Qt keeps the interface it has made for an object, so one
        // queried earlier would stay in use.
        QuickItemAccessibility::install();
        // As when a screen reader listens: controls name themselves and events are delivered.
        QAccessible::installUpdateHandler(&recordAnnouncement);
        // No screen reader runs during the test, so accessibility is switched on by hand, through
        // Qt's private platform interface.
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());

        QQmlComponent component(&m_engine);
        // A local address: the scene compiles at once.
        component.setData(scene, QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("Scene.qml"))));
        m_window.reset(component.create());
        // create() gives null when the scene does not compile, and the error text then tells why.
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow*>(m_window.get())));
    }

    // These rows describe the scene as loaded. enabledChangeIsAnnounced() later enables
    // "comingSoon" for good, so this has to run first. The button "open" must be heard as disabled
    // although only its row is.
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
        // The flags of QAccessible::State are bit-fields; the cast gives QCOMPARE two values of
        // the same type.
        QCOMPARE(bool(state.disabled), disabled);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(!state.invisible);
        // The texts in the table are not operable, so focus and press action are checked for
        // buttons only.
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
        // The rows build on each other: "get" is disabled and then enabled again, and the disabled
        // row is enabled and then disabled again, which leaves both as the scene had them.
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
        // Before the change, the interface must already agree with the item's effective state, its
        // parents included.
        QCOMPARE(bool(iface->state().disabled), control->isEnabled() == false);

        announcements.clear();
        item(changed)->setEnabled(enabled);
        // Looks for the control among the events instead of expecting a single one, as setting a
        // parent can affect more than one item. For the row, the item set is "disabledRow" and the
        // one heard is "open".
        const auto found = std::find_if(announcements.cbegin(), announcements.cend(),
                                        [control](const Announcement& a) { return a.object == control; });
        QVERIFY2(found != announcements.cend(), "no state change was announced for the control");
        QVERIFY(found->changed.disabled);
        // The event only says that the state flipped; the direction is read here. Enabled true
        // must give disabled false.
        QCOMPARE(bool(iface->state().disabled), !enabled);
        QCOMPARE(iface->text(QAccessible::Name), control->property("text").toString());

        // Setting the same value again announces nothing.
        announcements.clear();
        item(changed)->setEnabled(enabled);
        QVERIFY(announcements.isEmpty());
    }

    // Only controls are focusable, and of a list and its cell only the cell
    // with the keyboard focus reports the focus.
    void focus_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<bool>("focusable");
        QTest::addColumn<bool>("focused");
        // Being able to take the focus and having it are separate: the link and cell0 can take it
        // but do not have it, and the list around the focus reports neither.
        QTest::newRow("a label") << u"shelfTitle"_qs << QAccessible::StaticText << false << false;
        QTest::newRow("a link") << u"link"_qs << QAccessible::Link << true << false;
        QTest::newRow("the list around the focus") << u"list"_qs << QAccessible::List << false << false;
        QTest::newRow("the focused cell") << u"cell1"_qs << QAccessible::Button << true << true;
        QTest::newRow("another cell") << u"cell0"_qs << QAccessible::Button << true << false;
    }

    void focus() {
        QFETCH(QString, objectName);
        QQuickItem* node = item(objectName);
        QVERIFY(node);
        auto* window = qobject_cast<QQuickWindow*>(m_window.get());
        // An item gets the active focus only in an active window, and activation arrives later
        // through the event loop, so both are waited for.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(window->activeFocusItem(), item(u"cell1"_qs));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(node);
        QVERIFY(iface);
        QTEST(iface->role(), "role");
        QTEST(bool(iface->state().focusable), "focusable");
        QTEST(bool(iface->state().focused), "focused");
    }

    // A progress bar has a value from 0 to 1, and its changes are announced.
    void progressValue() {
        QQuickItem* bar = item(u"progress"_qs);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(iface);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        // Expects the value from the scene, so it must be read before the change below leaves the
        // bar at 0.5.
        QCOMPARE(value->currentValue().toDouble(), 0.25);
        // The scene sets no bounds on the bar, so 0 and 1 are what the interface supplies by
        // itself.
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 1.0);
        valueChanges.clear();
        bar->setProperty("value", 0.5);
        // Exactly one event for one change, and it carries the new value.
        QCOMPARE(valueChanges.size(), 1);
        QCOMPARE(valueChanges.constFirst().first, bar);
        QCOMPARE(valueChanges.constFirst().second.toDouble(), 0.5);
        QCOMPARE(value->currentValue().toDouble(), 0.5);
    }

    // Places are in the display's pixels: the window runs at a scale of 2 (see main()).
    void placesInDisplayPixels() {
        auto* window = qobject_cast<QQuickWindow*>(m_window.get());
        QCOMPARE(window->devicePixelRatio(), 2.0);
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        QVERIFY(frame);
        // The scene's 400 by 300 window, doubled.
        QCOMPARE(frame->rect().size(), QSize(800, 600));
        QQuickItem* label = item(u"shelfTitle"_qs);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
        // mapToGlobal() answers in device-independent pixels, so place and size are each
        // multiplied by 2 and then rounded: a width of 50.3 would give 101.
        const QPointF topLeft = label->mapToGlobal(QPointF(0, 0));
        QCOMPARE(text->rect(), QRect(QPoint(qRound(topLeft.x() * 2), qRound(topLeft.y() * 2)),
                                     QSize(qRound(label->width() * 2), qRound(label->height() * 2))));
    }

    // Of a popup and its focused button, only the button reports the focus.
    void popupFocus() {
        auto* popup = m_window->findChild<QObject*>(u"focusedPopup"_qs);
        QVERIFY(popup);
        // Called by name, because the C++ class behind a Popup is not public.
        QMetaObject::invokeMethod(popup, "open");
        QQuickItem* button = item(u"signOut"_qs);
        auto* window = qobject_cast<QQuickWindow*>(m_window.get());
        QTRY_COMPARE(window->activeFocusItem(), button);
        // A Popup is not an item itself; the item that stands for it on screen, and has the dialog
        // role, is the parent of its content item.
        QQuickItem* page = qvariant_cast<QQuickItem*>(popup->property("contentItem"))->parentItem();
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(page);
        QVERIFY(dialog);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QVERIFY(!dialog->state().focused);
        QVERIFY(QAccessible::queryAccessibleInterface(button)->state().focused);
        // Closed again so that the popup does not stay open, with the focus in it, for the slots
        // that follow.
        QMetaObject::invokeMethod(popup, "close");
    }

    // A popup is a dialog named by its page's title.
    void dialogName() {
        auto* popup = m_window->findChild<QObject*>(u"popup"_qs);
        QVERIFY(popup);
        auto* content = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
        QVERIFY(content);
        QQuickItem* page = content->parentItem();
        QVERIFY(page);
        // The title is set on the item behind the popup, which is a page with a title property,
        // and not on the Popup object.
        page->setProperty("title", u"Account"_qs);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), u"Account"_qs);
    }
};

// Written out instead of using a QTEST macro because the scale factor has to be in the environment
// before QGuiApplication starts, when Qt reads it.
int main(int argc, char** argv) {
    // As on a display at a scale of 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestQuickItemAccessibility test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_quickitemaccessibility.moc"
