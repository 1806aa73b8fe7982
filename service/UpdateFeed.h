#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

class MinisignKey;

// The client's update feed: an RSS 2.0 document, one item per release, newest first, each with an
// enclosure signed (plain Ed25519 over the file) with the update key. Thread-safe.
class UpdateFeed {
public:
    UpdateFeed(QString folder, const MinisignKey& updateKey);

    static QString feedPath() { return QStringLiteral("/client/appcast.xml"); }

    // Builds and signs the release's enclosure and puts the release at the top of the feed
    // (replacing an item with the same build). False with `error` for malformed versions.
    // The release's signed statement is "Quorvane <shortVersion> (<build>)", or `comment` when given
    // (a feed that lies about its release).
    bool publish(const QString& shortVersion, const QString& build, const QString& notes, QString* error,
                 const QString& comment = {});
    // Publishes a release whose enclosure is a file built elsewhere (a release tarball), copied now.
    // `signature` is the feed's Ed25519 signature (base64) when the file was signed elsewhere;
    // empty signs the copy with the update key. `comment` and `commentSignature` (base64) are the
    // trusted comment and global signature of its minisign signature; without a comment signature
    // the service signs the comment (by default "Quorvane <shortVersion> (<build>)") itself.
    struct Signed {
        QString signature;
        QString comment;
        QString commentSignature;
    };
    bool publishFile(const QString& shortVersion, const QString& build, const QString& notes, const QString& enclosure,
                     const Signed& signedBy, QString* error);
    QByteArray document(const QString& baseUrl) const;
    // The enclosure file behind a download name, if it is one of the feed's.
    std::optional<QString> enclosurePath(const QString& fileName) const;

private:
    struct Release;
    bool add(Release release, QString* error);

    struct Release {
        QString shortVersion;
        QString build;
        QString notes;
        QString fileName;
        QString type;
        qint64 length = 0;
        QByteArray signature;
        QDateTime published;
        QString comment;
        QByteArray commentSignature;
    };

    QString m_folder;
    const MinisignKey& m_key;
    mutable std::mutex m_mutex;
    QList<Release> m_releases;
};
