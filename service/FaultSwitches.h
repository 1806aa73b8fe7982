#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// The faults a test can switch on, each with its parameters (see README.md). Thread-safe.
class FaultSwitches {
public:
    static const QStringList& names();

    // False for a name that is not a known fault.
    bool set(const QString& name, const QJsonObject& params);
    void clear(const QString& name);
    void clearAll();
    QStringList active() const;

    // The parameters of the fault when it is on (and, for a fault limited with a "slug"
    // parameter, when `slug` is that one).
    std::optional<QJsonObject> find(const QString& name, const QString& slug = {}) const;
    // The same, for a fault that acts a limited number of times: a "times" parameter above 0 is
    // counted down, and the fault goes off when it reaches 0. Without it (or 0), it stays on.
    std::optional<QJsonObject> take(const QString& name, const QString& slug = {});

private:
    mutable std::mutex m_mutex;
    QMap<QString, QJsonObject> m_faults;
};
