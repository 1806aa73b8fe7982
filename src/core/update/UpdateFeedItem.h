#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One release in the client's update feed.
struct UpdateFeedItem {
    QString title;
    QString version;            // <quorvane:version>, the build
    QString shortVersionString; // <quorvane:shortVersionString>, the display version; may be empty
    QString releaseNotes;       // <description>
    QUrl enclosureURL;
    qint64 enclosureLength = 0;
    QByteArray edSignature; // 64 bytes: Ed25519 over the enclosure file
    // The signed statement of which release the enclosure is (minisign's trusted comment,
    // "Quorvane 2.4 (118)"), and the Ed25519 signature over edSignature followed by it.
    QString signedComment;
    QByteArray commentSignature;

    // What the signed statement must say for this item: "Quorvane <display> (<build>)".
    QString expectedComment() const;

    // "2.4 (118)", or the build alone without a display version.
    QString displayLabel() const;

    friend bool operator==(const UpdateFeedItem&, const UpdateFeedItem&) = default;
};
