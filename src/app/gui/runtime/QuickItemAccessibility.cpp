#include "QuickItemAccessibility.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace {

class EnablementAwareQuickItem : public QAccessibleQuickItem {
public:
    // Every item whose enabled state changes emits enabledChanged, also when an ancestor's change
    // caused it. Only items a reader has asked about have an interface, and so this announcement.
    explicit EnablementAwareQuickItem(QQuickItem* item)
        : QAccessibleQuickItem(item)
        , m_announcement(QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            changed.focusable = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        })) {}
    ~EnablementAwareQuickItem() override { QObject::disconnect(m_announcement); }
    EnablementAwareQuickItem(const EnablementAwareQuickItem&) = delete;
    EnablementAwareQuickItem& operator=(const EnablementAwareQuickItem&) = delete;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        // isEnabled() is false too when an ancestor is disabled.
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }

private:
    QMetaObject::Connection m_announcement;
};

QAccessibleInterface* quickItemInterface(const QString& className, QObject* object) {
    if (className != u"QQuickItem")
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    // The same test as Qt Quick's factory: an item that is not exposed gets no interface.
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new EnablementAwareQuickItem(item);
}

} // namespace

void QuickItemAccessibility::install() {
    QAccessible::installFactory(&quickItemInterface);
}
