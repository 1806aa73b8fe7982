#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <span>

struct evp_md_ctx_st;

// A SHA-256 digest computed in pieces, with the processor's hash instructions where it has them.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const void* data, std::size_t size);
    // The digest of everything added, as lower-case hex; nothing when the hash could not be
    // computed (out of memory). Ends the digest: nothing may be added after.
    std::optional<QByteArray> finishHex();

    // The digest of the file at `path` as lower-case hex; nothing when it cannot be read.
    static std::optional<QByteArray> fileHex(const QString& path);
    // The same for `path` under the open folder `directory` (or AT_FDCWD), read through `buffer`,
    // which a caller hashing many files reuses; a link in the path's last part is not followed.
    static std::optional<QByteArray> fileHex(int directory, const char* path, std::span<char> buffer);
    // What fileHex() reads through when it is given no buffer.
    static constexpr std::size_t pieceSize = 256 * 1024;

private:
    evp_md_ctx_st* m_context;
    bool m_ok;
};
