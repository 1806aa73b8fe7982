/*
 * Creates the three folders under the temporary root, then points this process's XDG variables at
 * them; child processes that inherit its environment use the same folders.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QtGlobal>

TestEnvironment::TestEnvironment() {
    Q_ASSERT(m_root.isValid());
    for (const char* name : {"config", "cache", "data"})
        QDir(m_root.path()).mkpath(QString::fromLatin1(name));
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cacheHome().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
}

QString TestEnvironment::clientBinary() {
    return qEnvironmentVariable("QUORVANE_CLIENT_BINARY");
}
