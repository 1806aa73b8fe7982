#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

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

private:
    evp_md_ctx_st* m_context;
    bool m_ok;
};
