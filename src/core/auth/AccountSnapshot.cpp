/*
 * Stores the last read profile and entitlements as one JSON file in the user's cache folder. Both
 * save functions load the file, change their part and write the whole back, skipping the write
 * when nothing changed. The profile has to be saved first, since entitlements are dropped while no
 * snapshot can be loaded.
 */
#include "AccountSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr qint64 maximumBytes = qint64{1024} * 1024;

bool write(const AccountSnapshot& snapshot) {
    QJsonObject object{{QStringLiteral("profile"), snapshot.profile.toJson()}};
    if (snapshot.entitlements)
        object.insert(QStringLiteral("entitlements"), snapshot.entitlements->toJson());
    const QString path = AccountSnapshot::filePath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Until commit() the data sits in a temporary file, so an early return or a failed write
    // leaves the previous snapshot untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner only from the first byte on; the finished file takes the temporary one's place.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}
} // namespace

QString AccountSnapshot::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Quorvane/account.json");
}

std::optional<AccountSnapshot> AccountSnapshot::load() {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumBytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Malformed JSON gives a null document and so an empty object here; whether the snapshot
    // counts is then decided by the profile's parser.
    const QJsonObject object = document.object();
    auto profile = MeResponse::fromJson(object.value(QStringLiteral("profile")).toObject());
    if (!profile)
        return std::nullopt;
    AccountSnapshot snapshot{std::move(profile).value(), std::nullopt};
    if (const QJsonValue entitlements = object.value(QStringLiteral("entitlements")); entitlements.isObject()) {
        // Entitlements that cannot be read are left out, without costing the profile.
        if (auto read = EntitlementsResponse::fromJson(entitlements.toObject()))
            snapshot.entitlements = std::move(read).value();
    }
    return snapshot;
}

void AccountSnapshot::saveProfile(const MeResponse& profile) {
    std::optional<AccountSnapshot> snapshot = load();
    // A different id means another member signed in: starting afresh keeps the former member's
    // entitlements from showing under the new name.
    if (!snapshot || snapshot->profile.id != profile.id)
        snapshot = AccountSnapshot{profile, std::nullopt};
    else if (snapshot->profile == profile)
        return;
    snapshot->profile = profile;
    write(*snapshot);
}

void AccountSnapshot::saveEntitlements(const EntitlementsResponse& entitlements) {
    std::optional<AccountSnapshot> snapshot = load();
    if (!snapshot || snapshot->entitlements == entitlements)
        return;
    snapshot->entitlements = entitlements;
    write(*snapshot);
}

void AccountSnapshot::clear() {
    QFile::remove(filePath());
}
