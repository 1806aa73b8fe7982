#pragma once

#include "AppInstallError.h"
#include "InstallSpace.h"
#include "InstallSteps.h"
#include "Result.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The copy of an app that its last update replaced, kept so that the member can go back to it:
// one per app and install folder, under $XDG_DATA_HOME/Quorvane/Kept/<install folder's key>/, out
// of the install folder so that nothing that lists the installed apps sees it twice. A revert swaps
// it with the installed copy, which then is the kept one. The bundle is the truth; a small record
// beside it holds its size and when it was kept. Blocking unless said otherwise.
namespace KeptVersions {
struct Kept {
    QString appName;
    QString bundlePath;
    QString version; // its CFBundleShortVersionString; empty when it has none
    qint64 bytes = 0;
    QDateTime keptAt;

    friend bool operator==(const Kept&, const Kept&) = default;
};

// Where the kept copies of the current install folder live. It may not exist yet.
QString folder();

// The kept copy of `appName`; nothing when there is none. Reads the record (cheap).
std::optional<Kept> find(const QString& appName);
// Every kept copy, the oldest first.
QList<Kept> all();

// installBundle() that keeps the copy it replaces, when that copy has a version and the new one
// another. Used by the installer for every bundle that goes into the install folder.
Result<QString, AppInstallError> installKeeping(const QString& bundlePath, const QString& installRoot,
                                                const AppInstaller::BundleTransfer& transfer = {});

// Deletes the kept copy of `appName` and its record; true when none is left.
bool discard(const QString& appName);

// What runs that died left in the kept folder, and kept copies of apps no longer installed. Part of
// AppInstaller::sweepLeftovers(); returns how many it removed.
int tidy();

// A space check of an installation, as if `freed` were free besides (InstallSpace::check()).
using SpaceCheck = std::function<std::optional<AppInstallError>(const InstallSpace::Freed& freed)>;
// Runs `check`; when it finds too little space that deleting the kept copies would give, deletes
// them, the oldest first, until it finds enough. When even all of them would not do, none goes.
// The copies deleted go to `removed`.
std::optional<AppInstallError> makeRoom(const SpaceCheck& check, QList<Kept>& removed);
// What the member is told about those: "Removed the kept version 2.3 of Focus Flow (184 MB) to make
// room."
QString removedNotice(const QList<Kept>& removed);

// Why a revert did not happen; message() is the text the member sees.
class RevertError {
public:
    enum class Kind {
        notInstalled,
        nothingKept,
        busy,            // another process changes the app
        signatureFailed, // the kept copy no longer verifies; it was deleted
        writeFailed,     // detail
    };

    RevertError(Kind kind, QString appName, QString detail = {})
        : m_kind(kind)
        , m_appName(std::move(appName))
        , m_detail(std::move(detail)) {}

    Kind kind() const { return m_kind; }
    QString message() const;

private:
    Kind m_kind;
    QString m_appName;
    QString m_detail;
};

struct Reverted {
    QString appName;
    QString version;     // now installed
    QString keptVersion; // now kept, to go back to

    // "Reverted Focus Flow to 2.3."
    QString message() const;
};

// Puts the kept copy of `appName` in the place of the installed one after checking its signature
// again; the installed copy becomes the kept one, so a revert undoes a revert. On one file system
// the two trade places in one step; across file systems the kept copy is staged and swapped in as
// an installation is, and the replaced one copied back.
Result<Reverted, RevertError> revert(const QString& appName);
} // namespace KeptVersions
