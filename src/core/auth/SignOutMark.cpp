#include "SignOutMark.h"

#include "platform/RuntimeFolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {
const QString markName = QStringLiteral("quorvane-sign-out");
constexpr qint64 markSize = 32; // hexadecimal digits
} // namespace

QByteArray SignOutMark::current() {
    const std::optional<QString> path = RuntimeFolder::filePath(markName);
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(markSize);
}

bool SignOutMark::advance() {
    const std::optional<QString> path = RuntimeFolder::filePath(markName);
    if (!path)
        return false;
    quint64 random[2];
    QRandomGenerator::system()->generate(std::begin(random), std::end(random));
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    return file.commit();
}
