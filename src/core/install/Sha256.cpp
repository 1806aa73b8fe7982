/*
 * Wraps OpenSSL's SHA-256 and hashes whole files through it. `m_ok` carries any failure from the
 * constructor through add() to finishHex(), so callers need to check only the final result.
 */
#include "Sha256.h"

#include <QFile>

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
    , m_ok(m_context && EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) == 1) {}

Sha256::~Sha256() {
    EVP_MD_CTX_free(m_context);
}

void Sha256::add(const void* data, std::size_t size) {
    if (m_ok && size > 0)
        m_ok = EVP_DigestUpdate(m_context, data, size) == 1;
}

std::optional<QByteArray> Sha256::finishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!m_ok || EVP_DigestFinal_ex(m_context, digest, &length) != 1)
        return std::nullopt;
    // The context is spent: a later add() does nothing and a second finishHex() returns nothing.
    m_ok = false;
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

std::optional<QByteArray> Sha256::fileHex(const QString& path) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(pieceSize);
    return fileHex(AT_FDCWD, QFile::encodeName(path).constData(), {buffer.get(), pieceSize});
}

// `buffer` must not be empty, since a read of zero bytes is taken for the end of the file.
std::optional<QByteArray> Sha256::fileHex(int directory, const char* path, std::span<char> buffer) {
    const int file = ::openat(directory, path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return std::nullopt;
    Sha256 hash;
    for (;;) {
        const ssize_t length = ::read(file, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came, so it is simply tried again.
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0) {
            ::close(file);
            return std::nullopt;
        }
        if (length == 0)
            break;
        hash.add(buffer.data(), static_cast<std::size_t>(length));
    }
    ::close(file);
    return hash.finishHex();
}
