/*
 * Reads the battery and power-saver state over D-Bus with blocking property calls. read() starts
 * from a default PowerState and changes a field only when its property arrives in a usable form,
 * so a service that does not answer leaves the default in place. The battery percentage is asked
 * for only once the machine is known to run on battery.
 */
#include "PowerConditions.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace {
std::optional<QVariant> property(const QDBusConnection& bus, const QString& service, const QString& path,
                                 const QString& interface, const QString& name) {
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << interface << name;
    // Blocks the calling thread for up to callTimeoutMs. One read() makes at most four such calls
    // in turn, so it can take about four times that.
    const QDBusMessage reply = bus.call(call, QDBus::Block, DBusPowerConditions::callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

const QString upower = QStringLiteral("org.freedesktop.UPower");
} // namespace

PowerState DBusPowerConditions::read() {
    PowerState state;
    // The type is checked because toBool() would also convert other types, such as a non-empty
    // string.
    if (const auto onBattery =
            property(m_bus, upower, QStringLiteral("/org/freedesktop/UPower"), upower, QStringLiteral("OnBattery"));
        onBattery && onBattery->typeId() == QMetaType::Bool) {
        state.onBattery = onBattery->toBool();
    }
    if (state.onBattery) {
        const auto percent = property(m_bus, upower, QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice"),
                                      QStringLiteral("org.freedesktop.UPower.Device"), QStringLiteral("Percentage"));
        bool isNumber = false;
        const double value = percent ? percent->toDouble(&isNumber) : 0.0;
        // NaN fails both comparisons, so it leaves the percentage absent too.
        if (isNumber && value >= 0.0 && value <= 100.0)
            state.batteryPercent = value;
    }
    // The daemon's older name first: Debian 12 ships it under that one.
    for (const QString& name :
         {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("org.freedesktop.UPower.PowerProfiles")}) {
        // net.hadess.PowerProfiles gives /net/hadess/PowerProfiles. replace() edits in place,
        // hence the copy of the const name.
        const QString path = u'/' + QString(name).replace(u'.', u'/');
        // The first name that answers decides, even when its profile is not power-saver.
        if (const auto profile = property(m_bus, name, path, name, QStringLiteral("ActiveProfile"))) {
            state.powerSaver = profile->toString() == u"power-saver";
            break;
        }
    }
    return state;
}

PowerConditions& PowerConditions::system() {
    static DBusPowerConditions conditions(QDBusConnection::systemBus());
    return conditions;
}
