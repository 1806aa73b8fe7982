/*
 * Publishes client releases: stores each file in one folder, signs it and lists it in an RSS feed.
 * publish() builds a small zip itself, while publishFile() copies a finished file and may be given
 * its signatures; both end in add(), which puts the release at the front of the list. document()
 * and enclosurePath() read that list under the same mutex, while writing and signing files happens
 * outside it. The list lives in memory, so a file left in the folder by an earlier run is not
 * offered until it is published again.
 */
#include "UpdateFeed.h"

#include "MinisignKey.h"
#include "ShelfCatalog.h"
#include "ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

UpdateFeed::UpdateFeed(QString folder, const MinisignKey& updateKey)
    : m_folder(std::move(folder))
    , m_key(updateKey) {
    QDir().mkpath(m_folder);
}

namespace {
QString releaseComment(const QString& shortVersion, const QString& build) {
    return QStringLiteral("Quorvane %1 (%2)").arg(shortVersion, build);
}
} // namespace

// Both versions are checked first because they become part of the file name: "1.0.0" and "1" give
// Quorvane-1.0.0-1.zip. `error` is written without a null check, so it must point to a string.
bool UpdateFeed::publish(const QString& shortVersion, const QString& build, const QString& notes, QString* error,
                         const QString& comment) {
    if (!ShelfCatalog::isValidVersion(shortVersion) || !ShelfCatalog::isValidVersion(build)) {
        *error = QStringLiteral("Versions are plain words of letters, digits, dots and dashes.");
        return false;
    }
    const QString fileName = QStringLiteral("Quorvane-%1-%2.zip").arg(shortVersion, build);
    const QString path = QDir(m_folder).filePath(fileName);
    ZipWriter zip;
    const QByteArray readme = QStringLiteral("Quorvane %1 (%2)\n\n%3\n").arg(shortVersion, build, notes).toUtf8();
    bool ok =
        zip.open(path, false) && zip.addFile(QStringLiteral("Quorvane-%1/RELEASE.txt").arg(shortVersion), readme, 0644);
    // close() stands first so that it runs even after a failed open or addFile; with the operands
    // swapped, && would skip it.
    ok = zip.close() && ok;
    QFile file(path);
    if (!ok || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot write the release file: %1").arg(zip.errorString());
        return false;
    }
    // Read back from disk, so the length and signature describe the finished zip.
    const QByteArray bytes = file.readAll();
    const QByteArray signature = m_key.signPlain(bytes);
    const QString statement = comment.isEmpty() ? releaseComment(shortVersion, build) : comment;
    // The last signature covers the raw file signature followed by the statement in UTF-8, which
    // ties the statement to this one file.
    return add({shortVersion, build, notes, fileName, QStringLiteral("application/zip"), bytes.size(), signature,
                QDateTime::currentDateTimeUtc(), statement, m_key.signPlain(signature + statement.toUtf8())},
               error);
}

// Either signature may be empty and is then made with the feed's own key.
bool UpdateFeed::publishFile(const QString& shortVersion, const QString& build, const QString& notes,
                             const QString& enclosure, const Signed& signedBy, QString* error) {
    const QString& signature = signedBy.signature;
    const QString fileName = QFileInfo(enclosure).fileName();
    QFile source(enclosure);
    // The name is joined to the folder and to the download URL, so it may hold only characters
    // that need no escaping there, and no leading dot.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    if (!plainName.match(fileName).hasMatch() || !QFileInfo(enclosure).isFile() || !source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The enclosure must be a readable file with a plain name.");
        return false;
    }
    const QByteArray bytes = source.readAll();
    // The abort option makes a stray character an error; by default the decoder would skip it.
    const auto decoded = QByteArray::fromBase64Encoding(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto decodedComment =
        QByteArray::fromBase64Encoding(signedBy.commentSignature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if ((!signature.isEmpty() && (!decoded || decoded.decoded.size() != 64)) ||
        (!signedBy.commentSignature.isEmpty() && (!decodedComment || decodedComment.decoded.size() != 64))) {
        *error = QStringLiteral("The signature must be 64 bytes in base64.");
        return false;
    }
    // The source has been read in full before this truncates the target, so an enclosure that
    // already lies in the feed's folder is not emptied before it is read. The flush brings out
    // write errors before the release is listed.
    QFile copy(QDir(m_folder).filePath(fileName));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        *error = QStringLiteral("Cannot write the release file: %1").arg(copy.errorString());
        return false;
    }
    // The file signature must be settled first, whether supplied or made here, because the
    // statement signature covers it.
    const QByteArray fileSignature = signature.isEmpty() ? m_key.signPlain(bytes) : decoded.decoded;
    const QString statement = signedBy.comment.isEmpty() ? releaseComment(shortVersion, build) : signedBy.comment;
    const QByteArray statementSignature = signedBy.commentSignature.isEmpty()
                                              ? m_key.signPlain(fileSignature + statement.toUtf8())
                                              : decodedComment.decoded;
    return add({shortVersion, build, notes, fileName, QStringLiteral("application/gzip"), bytes.size(), fileSignature,
                QDateTime::currentDateTimeUtc(), statement, statementSignature},
               error);
}

// publishFile() relies on this version check, having none of its own. A release with the same
// build is replaced and moves to the front: publishing build 2 again over 3, 2, 1 gives 2, 3, 1.
bool UpdateFeed::add(Release release, QString* error) {
    if (!ShelfCatalog::isValidVersion(release.shortVersion) || !ShelfCatalog::isValidVersion(release.build)) {
        *error = QStringLiteral("Versions are plain words of letters, digits, dots and dashes.");
        return false;
    }
    std::lock_guard lock(m_mutex);
    const QString build = release.build;
    m_releases.removeIf([&build](const Release& item) { return item.build == build; });
    m_releases.prepend(std::move(release));
    return true;
}

QByteArray UpdateFeed::document(const QString& baseUrl) const {
    std::lock_guard lock(m_mutex);
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<rss version=\"2.0\" xmlns:quorvane=\"https://quorvane.com/xml-namespaces/update\">\n"
                       "<channel>\n<title>Quorvane</title>\n<link>%1</link>\n"
                       "<description>Releases of the Quorvane client</description>\n<language>en</language>\n")
            .arg(baseUrl.toHtmlEscaped());
    for (const Release& release : m_releases) {
        const QString url = baseUrl + QStringLiteral("/client/downloads/") + release.fileName;
        // All values go into one arg() call, which fills the places in a single pass, so a "%5"
        // inside the notes stays as text. The date uses the C locale for English day and month
        // names, and its fixed +0000 holds because `published` is taken in UTC.
        xml +=
            QStringLiteral("<item>\n<title>Version %1</title>\n<pubDate>%2</pubDate>\n"
                           "<quorvane:version>%3</quorvane:version>\n"
                           "<quorvane:shortVersionString>%1</quorvane:shortVersionString>\n"
                           "<description>%4</description>\n"
                           "<enclosure url=\"%5\" length=\"%6\" type=\"%8\" "
                           "quorvane:edSignature=\"%7\" quorvane:signedComment=\"%9\" "
                           "quorvane:commentSignature=\"%10\"/>\n</item>\n")
                .arg(release.shortVersion.toHtmlEscaped(),
                     QLocale::c().toString(release.published, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss +0000")),
                     release.build.toHtmlEscaped(), release.notes.toHtmlEscaped(), url.toHtmlEscaped(),
                     QString::number(release.length), QString::fromLatin1(release.signature.toBase64()), release.type,
                     release.comment.toHtmlEscaped(), QString::fromLatin1(release.commentSignature.toBase64()));
    }
    xml += QStringLiteral("</channel>\n</rss>\n");
    return xml.toUtf8();
}

// A path is built only for a name that equals a listed release's file name, so a request such as
// "../keys/update.key" matches nothing and gets no path. The file's presence on disk is not
// checked here.
std::optional<QString> UpdateFeed::enclosurePath(const QString& fileName) const {
    std::lock_guard lock(m_mutex);
    for (const Release& release : m_releases) {
        if (release.fileName == fileName)
            return QDir(m_folder).filePath(fileName);
    }
    return std::nullopt;
}
