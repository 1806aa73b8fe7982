/*
 * Produces an app's zip in the requested form and returns its path, reusing a file that already
 * exists. archive() derives the path from the app and the form, then lets one thread per path call
 * build(), which collects the bundle's files, signs them and streams them into the zip. `m_mutex`
 * guards the uploaded files and the table of per-path mutexes, and is released before a build
 * starts. Both built and uploaded archives are written under a ".part" name and renamed when
 * complete.
 */
#include "ArchiveBuilder.h"

#include "ArtworkPainter.h"
#include "BundleLayout.h"
#include "MinisignKey.h"
#include "ZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

ArchiveBuilder::ArchiveBuilder(QString folder, const MinisignKey& publisherKey, ArtworkPainter& artwork)
    : m_folder(std::move(folder))
    , m_key(publisherKey)
    , m_artwork(artwork) {
    QDir().mkpath(m_folder);
}

// The name becomes part of the archive's file name, so it has to differ for each form, or two
// forms would share one file.
QString ArchiveBuilder::variantName(ArchiveVariant variant) {
    switch (variant) {
    case ArchiveVariant::signedBundle:
        return QStringLiteral("signed");
    case ArchiveVariant::unsignedBundle:
        return QStringLiteral("unsigned");
    case ArchiveVariant::tampered:
        return QStringLiteral("tampered");
    case ArchiveVariant::dotDot:
        return QStringLiteral("dotdot");
    case ArchiveVariant::noApp:
        return QStringLiteral("noapp");
    case ArchiveVariant::nested:
        return QStringLiteral("nested");
    }
    return {};
}

QString ArchiveBuilder::uploadedPath(const ShelfApp& app) const {
    return QDir(m_folder).filePath(QStringLiteral("uploaded-%1-%2.zip").arg(app.slug, app.version));
}

// The lock covers the moment between removing the old file and renaming the new one; archive()
// looks for the upload under the same lock and so cannot miss it in between.
bool ArchiveBuilder::storeUploaded(const ShelfApp& app, const QByteArray& zip, QString* error) {
    std::lock_guard lock(m_mutex);
    QFile file(uploadedPath(app) + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(zip) != zip.size() || !file.flush()) {
        *error = QStringLiteral("Cannot write %1").arg(file.fileName());
        return false;
    }
    file.close();
    // QFile::rename() refuses to overwrite, so an earlier upload has to go first.
    QFile::remove(uploadedPath(app));
    if (!file.rename(uploadedPath(app))) {
        *error = QStringLiteral("Cannot write %1").arg(uploadedPath(app));
        return false;
    }
    return true;
}

std::optional<QString> ArchiveBuilder::archive(const ShelfApp& app, ArchiveVariant variant, QString* error) {
    if (variant == ArchiveVariant::signedBundle) {
        std::lock_guard lock(m_mutex);
        if (QFile::exists(uploadedPath(app)))
            return uploadedPath(app);
    }
    QString fileName = QStringLiteral("%1-%2-%3").arg(app.slug, app.version, variantName(variant));
    // Whatever shapes the generated files belongs in the name, so changing it leads to a new build
    // instead of a stale file. 1000 bytes in 3 files add "-1000x3", followed by the share and the
    // salt.
    if (app.generatedFiles > 0)
        fileName += QStringLiteral("-%1x%2-%3-%4")
                        .arg(app.generatedBytes)
                        .arg(app.generatedFiles)
                        .arg(app.changedShare)
                        .arg(app.changeSalt);
    const QString path = QDir(m_folder).filePath(fileName + QStringLiteral(".zip"));

    // A shared pointer keeps the mutex at a fixed address, while the hash may move its entries
    // when another thread inserts one.
    std::shared_ptr<std::mutex> building;
    {
        std::lock_guard lock(m_mutex);
        auto& slot = m_building[path];
        if (!slot)
            slot = std::make_shared<std::mutex>();
        building = slot;
    }
    // A second request for the same path waits here and then finds the finished file. If the first
    // build failed, it tries again itself.
    std::lock_guard lock(*building);
    if (QFile::exists(path))
        return path;
    // Because the final name appears only by renaming, a file at `path` is a complete one, even if
    // an earlier run was stopped halfway.
    const QString partial = path + QStringLiteral(".part");
    if (!build(app, variant, partial, error) || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (error->isEmpty())
            *error = QStringLiteral("Cannot write %1").arg(path);
        return std::nullopt;
    }
    return path;
}

bool ArchiveBuilder::build(const ShelfApp& app, ArchiveVariant variant, const QString& path, QString* error) const {
    const QByteArray icon = m_artwork.iconPng(app.slug, app.accent);
    // Holds the current time, so an archive built again later carries a different comment. The
    // nested helper and the outer bundle share the same one.
    const QString comment = QStringLiteral("timestamp:%1\tfile:CodeResources\tapp:%2 %3")
                                .arg(QDateTime::currentSecsSinceEpoch())
                                .arg(app.slug, app.version);
    QList<BundleFile> files = BundleLayout::files(app, icon);

    // The helper is signed on its own first, and its files, signature included, join the list
    // before the outer bundle is signed over them.
    if (variant == ArchiveVariant::nested) {
        ShelfApp helper = app;
        helper.name = app.name + QStringLiteral(" Helper");
        helper.slug = app.slug + QStringLiteral("-helper");
        // Keeps the helper small: the bulk files are generated once, for the outer app.
        helper.generatedFiles = 0;
        QList<BundleFile> inner = BundleLayout::files(helper, icon);
        BundleLayout::sign(inner, m_key, comment);
        for (BundleFile& file : inner) {
            file.path = QStringLiteral("Contents/Library/LoginItems/%1.app/%2").arg(helper.name, file.path);
            files.append(file);
        }
    }
    if (variant != ArchiveVariant::unsignedBundle)
        BundleLayout::sign(files, m_key, comment);
    // Has to follow the signing, since a change made earlier would be covered by the signature.
    if (variant == ArchiveVariant::tampered) {
        for (BundleFile& file : files) {
            if (file.path.startsWith(u"Contents/MacOS/"))
                file.data += "echo 'changed after signing'\n";
        }
    }

    const QString root = app.name + (variant == ArchiveVariant::noApp ? QStringLiteral("/") : QStringLiteral(".app/"));
    ZipWriter zip;
    bool ok = zip.open(path, app.generatedFiles > 0);
    for (qsizetype i = 0; ok && i < files.size(); ++i) {
        const BundleFile& file = files.at(i);
        ok = zip.addStream(root + file.path, BundleLayout::size(file), file.mode,
                           [&file](const ByteSink& sink) { BundleLayout::produce(file, sink); });
    }
    // This entry skips `root`, so its path starts with "../" and points above the folder the
    // archive is unpacked into.
    if (ok && variant == ArchiveVariant::dotDot)
        ok = zip.addFile(QStringLiteral("../%1-outside.txt").arg(app.slug), "written outside the folder\n", 0644);
    // close() stands on the left so that it runs even after a failed entry; the other way round,
    // the short circuit would skip it.
    ok = zip.close() && ok;
    if (!ok)
        *error = zip.errorString();
    return ok;
}
