#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A bundle publisher for tests: a fresh minisign key (made with the real minisign tool) and the
// signing of bundles the way publishers do it.
class TestPublisher {
public:
    TestPublisher();

    bool isValid() const { return !m_publicKey.isEmpty(); }
    QString publicKey() const { return m_publicKey; } // the base64 line of the .pub file

    // Writes a small app bundle "<name>.app" into `folder`: Info.plist naming `executable`, that
    // executable (a shell script that appends its name and arguments to $QUORVANE_LAUNCH_LOG), a
    // resource file. Returns the bundle's path.
    static QString writeBundle(const QString& folder, const QString& name,
                               const QString& version = QStringLiteral("1.0"),
                               const QString& executable = QStringLiteral("launcher"));

    // Lists every file and link of the bundle in Contents/_CodeSignature/CodeResources and signs that
    // list with minisign. `legacy` makes the old, not pre-hashed signature form.
    bool sign(const QString& bundlePath, const QString& trustedComment = QStringLiteral("test publisher"),
              bool legacy = false) const;

    // The CodeResources text for the bundle as it is now.
    static QByteArray codeResources(const QString& bundlePath);

private:
    QTemporaryDir m_keys;
    QString m_publicKey;
};
