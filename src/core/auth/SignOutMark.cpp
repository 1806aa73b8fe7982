/*
 * Keeps the sign-out mark as one small file that processes compare by content. Advancing replaces
 * the file with fresh random digits, and reading gives an empty mark when the file cannot be
 * opened.
 */
#include "SignOutMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr qint64 markSize = 32; // hexadecimal digits

// Beside the account's last-read copy, which a sign-out removes too.
QString markPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Quorvane/sign-out.mark");
}
} // namespace

QByteArray SignOutMark::current() {
    QFile file(markPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(markSize);
}

bool SignOutMark::advance() {
    const QString path = markPath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // 16 random bytes become 32 hexadecimal digits, which is markSize.
    quint64 random[2];
    QRandomGenerator::system()->generate(std::begin(random), std::end(random));
    // Renamed into place on commit, so a concurrent reader gets the old mark or the new one, not
    // half of one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    return file.commit();
}
