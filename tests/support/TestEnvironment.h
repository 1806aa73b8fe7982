#pragma once

#include <QString>
#include <QTemporaryDir>

// Gives a test its own preferences, caches and data: fresh XDG folders in a temporary directory,
// set before the first read of any of them. Create one at the start of initTestCase().
class TestEnvironment {
public:
    TestEnvironment();

    QString path() const { return m_root.path(); }
    QString configHome() const { return m_root.filePath(QStringLiteral("config")); }
    QString cacheHome() const { return m_root.filePath(QStringLiteral("cache")); }
    QString dataHome() const { return m_root.filePath(QStringLiteral("data")); }

    // The built client program.
    static QString clientBinary();

private:
    QTemporaryDir m_root;
};
