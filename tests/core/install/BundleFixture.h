/*
 * Puts a minimal application bundle on disk for tests: a property list is built in memory, as XML
 * or binary, and written to its place below the bundle folder, with missing parent folders created
 * on the way.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <plist/plist.h>

#include <cstdlib>

// Writes application bundles the way an install leaves them: <folder>/<name>.app/Contents/Info.plist.
namespace BundleFixture {
enum class Format { xml, binary };

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, just like a file that can't be opened.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An Info.plist whose CFBundleShortVersionString is `version` (left out when null).
inline QByteArray infoPlist(const QString& version, Format format) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "CFBundleName", plist_new_string("Fixture"));
    // An empty version that isn't null is still written, as an empty string.
    if (!version.isNull())
        plist_dict_set_item(root, "CFBundleShortVersionString", plist_new_string(version.toUtf8().constData()));
    char* data = nullptr;
    uint32_t length = 0;
    if (format == Format::xml)
        plist_to_xml(root, &data, &length);
    else
        plist_to_bin(root, &data, &length);
    // Copies the bytes, so the buffer from libplist can be freed before returning.
    QByteArray bytes(data, static_cast<qsizetype>(length));
    std::free(data);
    plist_free(root);
    return bytes;
}

inline bool makeBundle(const QString& folder, const QString& name, const QString& version,
                       Format format = Format::xml) {
    return writeFile(folder + u'/' + name + QStringLiteral(".app/Contents/Info.plist"), infoPlist(version, format));
}
} // namespace BundleFixture
