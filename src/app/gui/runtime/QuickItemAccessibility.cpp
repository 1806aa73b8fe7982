#include "QuickItemAccessibility.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuickTemplates2/private/qquickpage_p.h>

#include <memory>

namespace {

// A reader places what it hears on the screen in the display's pixels; Qt Quick reports the
// window's own units, half the size at a scale of 2.
QRect inDisplayPixels(const QRect& rect, const QWindow* window) {
    if (!window || rect.isNull())
        return rect;
    return QHighDpi::toNativeGlobalPosition(rect, window);
}

// What a person can move the keyboard focus to and use.
bool isControlRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::ListItem:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Tells a reader the new value of a progress bar.
class ValueAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit ValueAnnouncer(QQuickItem* item)
        : m_item(item) {}

public Q_SLOTS:
    void announce() {
        QAccessibleValueChangeEvent event(m_item, m_item->property("value"));
        QAccessible::updateAccessibility(&event);
    }

private:
    QQuickItem* m_item;
};

class QuorvaneQuickItem : public QAccessibleQuickItem {
public:
    explicit QuorvaneQuickItem(QQuickItem* item)
        : QAccessibleQuickItem(item) {
        // Every item whose enabled state changes emits enabledChanged, also when an ancestor's
        // change caused it. Only items a reader has asked about have an interface, and so this
        // announcement.
        m_connections.append(QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            changed.focusable = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        }));
        // A progress bar tells its listeners how far it has come.
        if (QAccessibleQuickItem::role() == QAccessible::ProgressBar) {
            const QMetaObject* meta = item->metaObject();
            const int value = meta->indexOfProperty("value");
            if (value >= 0 && meta->property(value).hasNotifySignal()) {
                m_valueAnnouncer = std::make_unique<ValueAnnouncer>(item);
                const QMetaObject* announcer = m_valueAnnouncer->metaObject();
                m_connections.append(QObject::connect(item, meta->property(value).notifySignal(),
                                                      m_valueAnnouncer.get(),
                                                      announcer->method(announcer->indexOfSlot("announce()"))));
            }
        }
    }
    ~QuorvaneQuickItem() override {
        for (const QMetaObject::Connection& connection : std::as_const(m_connections))
            QObject::disconnect(connection);
    }
    QuorvaneQuickItem(const QuorvaneQuickItem&) = delete;
    QuorvaneQuickItem& operator=(const QuorvaneQuickItem&) = delete;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        // isEnabled() is false too when an ancestor is disabled.
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        // Qt Quick calls every text focusable: only what takes the focus is.
        if (state.focusable && !item()->activeFocusOnTab() && !isControlRole(role()))
            state.focusable = false;
        // Qt Quick marks the focused control and every scope around it (its list, its dialog):
        // a reader hears one focused control.
        if (state.focused) {
            const QQuickWindow* window = item()->window();
            state.focused = window && window->activeFocusItem() == item();
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleQuickItem::text(kind);
        // A popup is a dialog named by its page's title.
        if (kind == QAccessible::Name && text.isEmpty() && role() == QAccessible::Dialog)
            text = item()->property("title").toString();
        return text;
    }

    QRect rect() const override { return inDisplayPixels(QAccessibleQuickItem::rect(), item()->window()); }

    QVariant currentValue() const override { return item()->property("value"); }
    QVariant minimumValue() const override {
        const QVariant from = item()->property("from");
        return from.isValid() ? from : QVariant(0.0);
    }
    QVariant maximumValue() const override {
        const QVariant to = item()->property("to");
        return to.isValid() ? to : QVariant(1.0);
    }

protected:
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && role() == QAccessible::ProgressBar)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleQuickItem::interface_cast(type);
    }

private:
    QList<QMetaObject::Connection> m_connections;
    std::unique_ptr<ValueAnnouncer> m_valueAnnouncer;
};

class QuorvaneQuickWindow : public QAccessibleQuickWindow {
public:
    using QAccessibleQuickWindow::QAccessibleQuickWindow;
    QRect rect() const override {
        return inDisplayPixels(QAccessibleQuickWindow::rect(), qobject_cast<QWindow*>(object()));
    }
};

QAccessibleInterface* quickItemInterface(const QString& className, QObject* object) {
    if (className == u"QQuickWindow") {
        auto* window = qobject_cast<QQuickWindow*>(object);
        return window ? new QuorvaneQuickWindow(window) : nullptr;
    }
    // Pages (the popups' own items among them) have an interface of their own in Qt Quick, which
    // only orders a header and footer around the content: the window's pages have neither.
    if (className != u"QQuickItem" && className != u"QQuickPage")
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    // The same test as Qt Quick's factory: an item that is not exposed gets no interface.
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new QuorvaneQuickItem(item);
}

} // namespace

void QuickItemAccessibility::install() {
    // Qt Quick Templates installs its page interface as its library loads, which would otherwise be
    // at the first QML import of the controls, after this factory, and so asked before it. Named
    // here, the library loads with the program.
    Q_UNUSED(QQuickPage::staticMetaObject.className());
    QAccessible::installFactory(&quickItemInterface);
}

#include "QuickItemAccessibility.moc"
