#include "InstallSteps.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {
constexpr mode_t ownerAll = S_IRWXU;

// Empties and removes the folder `name` inside `parent`. Links are removed, never followed; a
// folder that its owner may not read, enter or change gets those rights first.
bool removeFolderAt(int parent, const char* name, bool mayGrant = true) {
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        // Not readable yet: give the owner the rights and try once more.
        struct stat status {};
        if (errno != EACCES || !mayGrant || ::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(status.st_mode))
            return false;
        const int opened = ::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0)
            return false;
        // fchmod does not take an O_PATH descriptor; its /proc path does, without following links.
        const std::string self = "/proc/self/fd/" + std::to_string(opened);
        const bool granted = ::chmod(self.c_str(), (status.st_mode & 07777) | ownerAll) == 0;
        ::close(opened);
        return granted && removeFolderAt(parent, name, false);
    }
    struct stat status {};
    if (::fstat(folder, &status) == 0 && (status.st_mode & ownerAll) != ownerAll)
        ::fchmod(folder, (status.st_mode & 07777) | ownerAll);

    DIR* listing = ::fdopendir(::dup(folder));
    if (!listing) {
        ::close(folder);
        return false;
    }
    std::vector<std::string> names;
    std::vector<bool> folders;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string child = entry->d_name;
        if (child == "." || child == "..")
            continue;
        names.push_back(child);
        folders.push_back(entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN);
    }
    ::closedir(listing);

    bool removed = true;
    for (size_t i = 0; i < names.size(); ++i) {
        const char* child = names[i].c_str();
        if ((folders[i] && removeFolderAt(folder, child)) || ::unlinkat(folder, child, 0) == 0 || errno == ENOENT)
            continue;
        removed = false;
    }
    ::close(folder);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && removed;
}
} // namespace

bool AppInstaller::removeTree(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (native.isEmpty() || ::lstat(native.constData(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(native.constData()) == 0;
    return removeFolderAt(AT_FDCWD, native.constData());
}
