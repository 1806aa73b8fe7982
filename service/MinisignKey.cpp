/*
 * Keeps one Ed25519 key pair in a file and signs data with it. loadOrCreate() is the way to a
 * usable key, since a default-constructed one is all zeros: it either decodes and checks an
 * existing file or generates a pair and writes the secret and public files. The same checksum()
 * and the same field order serve writing and reading, so a change to one side must be made on the
 * other. signPrehashed() builds a signature file's text and uses signPlain() for its second
 * signature.
 */
#include "MinisignKey.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include <sodium.h>

#include <cstring>

namespace {
// Layout of an unencrypted minisign secret key: signature algorithm "Ed", KDF algorithm 0 (none),
// checksum algorithm "B2", salt, two KDF limits, then key id, secret key and checksum.
constexpr int kSaltSize = 32;
constexpr int kLimitSize = 8;
constexpr int kChecksumSize = 32;
// 158 bytes in all. The key id starts at byte 54, the secret key at 62 and the checksum at 126.
constexpr int kSecretFileSize = 2 + 2 + 2 + kSaltSize + 2 * kLimitSize + 8 + 64 + kChecksumSize;

// The size is passed along because key bytes may be zero, which would end a C string early.
QByteArray bytes(const unsigned char* data, size_t size) {
    return {reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)};
}

// An unkeyed 32-byte BLAKE2b hash over "Ed", the key id and the secret key. It detects a damaged
// file; it is not a password check.
QByteArray checksum(const std::array<unsigned char, 8>& keyId, const std::array<unsigned char, 64>& secretKey) {
    QByteArray input =
        QByteArrayLiteral("Ed") + bytes(keyId.data(), keyId.size()) + bytes(secretKey.data(), secretKey.size());
    QByteArray out(kChecksumSize, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), kChecksumSize,
                       reinterpret_cast<const unsigned char*>(input.constData()), static_cast<size_t>(input.size()),
                       nullptr, 0);
    // The joined input contains the secret key, so it is cleared before its memory is released.
    sodium_memzero(input.data(), static_cast<size_t>(input.size()));
    return out;
}

// The first line of the file is a comment and the second the data. With fewer than two lines the
// result is empty, which fails the size check in loadOrCreate().
QByteArray base64Line(const QByteArray& fileText) {
    const QList<QByteArray> lines = fileText.split('\n');
    return lines.size() >= 2 ? lines.at(1).trimmed() : QByteArray();
}
} // namespace

// Copies are allowed, and each clears its own secret key when it is destroyed.
MinisignKey::~MinisignKey() {
    sodium_memzero(m_secretKey.data(), m_secretKey.size());
}

// An existing file is never replaced: if it cannot be read or does not check out, the result is an
// error and not a new key.
std::optional<MinisignKey> MinisignKey::loadOrCreate(const QString& path, QString* error) {
    // This must come before the other libsodium calls. A repeated start returns 1, so only a
    // negative result is a failure.
    if (sodium_init() < 0) {
        *error = QStringLiteral("The crypto library could not start.");
        return std::nullopt;
    }
    MinisignKey key;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
            return std::nullopt;
        }
        QByteArray raw = QByteArray::fromBase64(base64Line(file.readAll()));
        const auto* p = reinterpret_cast<const unsigned char*>(raw.constData());
        // The size is tested first, so the single bytes are looked at only when they exist. The
        // two zero bytes say that no password protects the key.
        const bool shapeOk =
            raw.size() == kSecretFileSize && raw.startsWith("Ed") && p[2] == 0 && p[3] == 0 && raw.mid(4, 2) == "B2";
        if (shapeOk) {
            const int at = 6 + kSaltSize + 2 * kLimitSize;
            std::memcpy(key.m_keyId.data(), p + at, 8);
            std::memcpy(key.m_secretKey.data(), p + at + 8, 64);
            // The public key is derived from the secret one, so the ".pub" file is not needed for
            // loading.
            crypto_sign_ed25519_sk_to_pk(key.m_publicKey.data(), key.m_secretKey.data());
        }
        // The checksum is compared only after the shape has passed, because the key arrays are
        // filled only then.
        const bool valid =
            shapeOk && raw.mid(6 + kSaltSize + 2 * kLimitSize + 8 + 64) == checksum(key.m_keyId, key.m_secretKey);
        // Done before the check of `valid`, so that the decoded key is cleared on both ways out.
        sodium_memzero(raw.data(), static_cast<size_t>(raw.size()));
        if (!valid) {
            *error = QStringLiteral("%1 is not an unencrypted minisign secret key.").arg(path);
            return std::nullopt;
        }
        return key;
    }

    crypto_sign_keypair(key.m_publicKey.data(), key.m_secretKey.data());
    randombytes_buf(key.m_keyId.data(), key.m_keyId.size());
    // The fields stand in the order the reading branch expects. Salt and limits are zeros, as no
    // password is used.
    QByteArray raw = QByteArrayLiteral("Ed") + QByteArray(2, '\0') + QByteArrayLiteral("B2") +
                     QByteArray(kSaltSize + 2 * kLimitSize, '\0') + bytes(key.m_keyId.data(), 8) +
                     bytes(key.m_secretKey.data(), 64) + checksum(key.m_keyId, key.m_secretKey);
    // QSaveFile writes to a temporary file and renames it in commit(), so a half-written key does
    // not appear at `path`.
    QSaveFile out(path);
    bool written = out.open(QIODevice::WriteOnly);
    if (written) {
        // Set before the key is written, so its bytes do not enter a file with wider permissions.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.write("untrusted comment: minisign secret key of the local quorvane-service\n" + raw.toBase64() + '\n');
        written = out.commit();
    }
    sodium_memzero(raw.data(), static_cast<size_t>(raw.size()));
    // The public file is attempted only after the secret file was committed.
    QSaveFile pub(path + QStringLiteral(".pub"));
    if (written && pub.open(QIODevice::WriteOnly)) {
        pub.write("untrusted comment: minisign public key " + key.keyIdHex().toLatin1() + '\n' +
                  key.publicKeyLine().toLatin1() + '\n');
        written = pub.commit();
    }
    if (!written) {
        *error = QStringLiteral("Cannot write the key %1.").arg(path);
        return std::nullopt;
    }
    return key;
}

// 2 + 8 + 32 = 42 bytes, which make 56 base64 characters without padding.
QString MinisignKey::publicKeyLine() const {
    return QString::fromLatin1(
        (QByteArrayLiteral("Ed") + bytes(m_keyId.data(), 8) + bytes(m_publicKey.data(), 32)).toBase64());
}

QString MinisignKey::keyIdHex() const {
    // minisign shows the id as a little-endian 64-bit number.
    QByteArray id = bytes(m_keyId.data(), 8);
    // The id bytes 01 02 03 04 05 06 07 08 are shown as 0807060504030201.
    std::reverse(id.begin(), id.end());
    return QString::fromLatin1(id.toHex().toUpper());
}

QByteArray MinisignKey::signPrehashed(const QByteArray& data, const QString& trustedComment) const {
    // The largest digest is 64 bytes, the BLAKE2b-512 that the "ED" form requires.
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size()), nullptr, 0);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, digest, sizeof digest, m_secretKey.data());

    const QByteArray comment = trustedComment.toUtf8();
    // The second signature covers the 64 raw signature bytes followed by the comment, without the
    // "trusted comment: " label. The comment has to be a single line, because the file is read
    // line by line.
    const QByteArray globalInput = bytes(signature, sizeof signature) + comment;
    const QByteArray global = signPlain(globalInput);
    const QByteArray line = QByteArrayLiteral("ED") + bytes(m_keyId.data(), 8) + bytes(signature, sizeof signature);
    return "untrusted comment: signature from quorvane-service secret key\n" + line.toBase64() +
           "\ntrusted comment: " + comment + '\n' + global.toBase64() + '\n';
}

QByteArray MinisignKey::signPlain(const QByteArray& data) const {
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()),
                         m_secretKey.data());
    return signature;
}
