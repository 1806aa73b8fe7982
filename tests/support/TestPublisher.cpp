/*
 * Makes a minisign key pair in a temporary folder, writes small app bundles and signs them through
 * the minisign program. sign() stores the list made by codeResources() inside the bundle and signs
 * that one file, so the signature covers the contents through their hashes, modes and link
 * targets. A bundle has to be complete before it is signed, since a later change leaves the stored
 * list behind. The secret key goes with the object's temporary folder.
 */
#include "TestPublisher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// True only for a normal exit with code 0 within 30 seconds; a program that can't be started also
// gives false. Closing the write channel gives minisign an end of input, so a question on standard
// input can't keep it waiting.
bool runMinisign(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("minisign"), arguments);
    process.closeWriteChannel();
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Makes missing parent folders first. The mode is set explicitly after closing because a newly
// created file's permissions otherwise depend on the umask; 0755 then really means 0755.
bool writeFile(const QString& path, const QByteArray& data, int mode) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    file.close();
    fs::permissions(path.toStdString(), static_cast<fs::perms>(mode));
    return true;
}
} // namespace

// -W makes a key without a password, so sign() can use it unattended. If generation fails the
// public key stays empty, which is what isValid() tests.
TestPublisher::TestPublisher() {
    const QString secret = m_keys.filePath(QStringLiteral("publisher.key"));
    const QString pub = m_keys.filePath(QStringLiteral("publisher.pub"));
    if (!runMinisign(
            {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), pub, QStringLiteral("-s"), secret}))
        return;
    QFile file(pub);
    // The .pub file has a comment on its first line and the base64 key on its second; value(1)
    // gives an empty array when there is no second line.
    if (file.open(QIODevice::ReadOnly))
        m_publicKey = QString::fromLatin1(file.readAll().split('\n').value(1).trimmed());
}

QString TestPublisher::writeBundle(const QString& folder, const QString& name, const QString& version,
                                   const QString& executable) {
    const QString bundle = QDir(folder).filePath(name + QStringLiteral(".app"));
    // The three values go in with one arg() call, so a "%2" inside one of them is not replaced in
    // turn. The name is escaped for XML only here: "A&B" becomes "A&amp;B" in the plist while the
    // folder stays "A&B.app".
    const QString plist = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<plist version=\"1.0\">\n<dict>\n"
                                         "\t<key>CFBundleExecutable</key>\n\t<string>%1</string>\n"
                                         "\t<key>CFBundleName</key>\n\t<string>%2</string>\n"
                                         "\t<key>CFBundleShortVersionString</key>\n\t<string>%3</string>\n"
                                         "</dict>\n</plist>\n")
                              .arg(executable, name.toHtmlEscaped(), version);
    // Each launch appends one line: the script's path, then a space before each argument, then the
    // line end. Arguments "x" and "y" give "<path> x y".
    const QByteArray script = "#!/bin/sh\nprintf '%s' \"$0\" >>\"$QUORVANE_LAUNCH_LOG\"\n"
                              "for a in \"$@\"; do printf ' %s' \"$a\" >>\"$QUORVANE_LAUNCH_LOG\"; done\n"
                              "printf '\\n' >>\"$QUORVANE_LAUNCH_LOG\"\n";
    writeFile(bundle + QStringLiteral("/Contents/Info.plist"), plist.toUtf8(), 0644);
    writeFile(bundle + QStringLiteral("/Contents/MacOS/") + executable, script, 0755);
    writeFile(bundle + QStringLiteral("/Contents/Resources/About.txt"), (name + u' ' + version).toUtf8(), 0644);
    return bundle;
}

// Folders are not listed themselves, only the files and links in them. QJsonObject keeps its keys
// sorted, so the order in which the file system returns entries doesn't affect the text.
QByteArray TestPublisher::codeResources(const QString& bundlePath) {
    const fs::path root = bundlePath.toStdString();
    QJsonObject files;
    QJsonObject symlinks;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const QString relative = QString::fromStdString(entry.path().lexically_relative(root).generic_string());
        // The list can't contain its own hash, and the signature is made after it. Leaving this
        // folder out also means that signing an unchanged bundle again yields the same list.
        if (relative.startsWith(QStringLiteral("Contents/_CodeSignature/")))
            continue;
        // Looks at the link itself, not its target, so a link is recorded by where it points and
        // its target's contents are not hashed under the link's name.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            symlinks.insert(relative, QString::fromStdString(fs::read_symlink(entry.path()).string()));
        } else if (fs::is_regular_file(status)) {
            QFile file(QString::fromStdString(entry.path().string()));
            file.open(QIODevice::ReadOnly);
            const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            // The mode is written as octal text without a leading zero: 0644 becomes "644".
            files.insert(relative, QJsonObject{{QStringLiteral("sha256"), QString::fromLatin1(hash)},
                                               {QStringLiteral("mode"),
                                                QString::number(static_cast<int>(status.permissions()) & 0777, 8)}});
        }
    }
    const QJsonObject root_{
        {QStringLiteral("version"), 1}, {QStringLiteral("files"), files}, {QStringLiteral("symlinks"), symlinks}};
    return QJsonDocument(root_).toJson();
}

// The list is computed before writeFile() opens the resource file. minisign puts its signature
// beside that file, in the folder codeResources() skips.
bool TestPublisher::sign(const QString& bundlePath, const QString& trustedComment, bool legacy) const {
    const QString resources = bundlePath + QStringLiteral("/Contents/_CodeSignature/CodeResources");
    if (!writeFile(resources, codeResources(bundlePath), 0644))
        return false;
    QStringList arguments{QStringLiteral("-S"),
                          QStringLiteral("-s"),
                          m_keys.filePath(QStringLiteral("publisher.key")),
                          QStringLiteral("-m"),
                          resources,
                          QStringLiteral("-t"),
                          trustedComment};
    if (legacy)
        arguments.append(QStringLiteral("-l"));
    return runMinisign(arguments);
}
