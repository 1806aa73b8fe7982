/*
 * Decodes a minisign public key and checks signature files against it with libsodium. The key id
 * and key bytes that fromBase64 stores are what verifies compares and computes with. Two
 * signatures must hold: the first over a digest of the data, the second over the first signature
 * and the trusted comment, so neither part can be changed alone.
 */
#include "MinisignPublicKey.h"

#include <QList>

#include <sodium.h>

#include <cstring>

namespace {
constexpr qsizetype keyIdSize = 8;
constexpr qsizetype signatureSize = crypto_sign_BYTES;
const QByteArray trustedCommentPrefix = QByteArrayLiteral("trusted comment: ");

std::optional<QByteArray> decodeBase64(const QByteArray& text) {
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

const unsigned char* bytes(const QByteArray& data, qsizetype offset = 0) {
    return reinterpret_cast<const unsigned char*>(data.constData() + offset);
}
} // namespace

std::optional<MinisignPublicKey> MinisignPublicKey::fromBase64(const QString& line) {
    const std::optional<QByteArray> decoded = decodeBase64(line.toLatin1());
    // The decoded line must be exactly 2 + 8 + 32 = 42 bytes: algorithm mark, key id, key. This
    // check keeps both copies below in bounds.
    if (!decoded || decoded->size() != 2 + keyIdSize + crypto_sign_PUBLICKEYBYTES || !decoded->startsWith("Ed"))
        return std::nullopt;
    MinisignPublicKey key;
    std::memcpy(key.m_keyId.data(), decoded->constData() + 2, keyIdSize);
    std::memcpy(key.m_key.data(), decoded->constData() + 2 + keyIdSize, crypto_sign_PUBLICKEYBYTES);
    return key;
}

bool MinisignPublicKey::verifies(const QByteArray& data, const QByteArray& signatureFile) const {
    if (sodium_init() < 0)
        return false;
    // untrusted comment, signature, trusted comment, global signature
    QList<QByteArray> lines = signatureFile.split('\n');
    // The trusted comment is signed, so a '\r' left over from CRLF line ends would change the
    // signed bytes and fail the check.
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.size() < 4 || !lines[0].startsWith("untrusted comment: ") || !lines[2].startsWith(trustedCommentPrefix))
        return false;
    const std::optional<QByteArray> signature = decodeBase64(lines[1]);
    const std::optional<QByteArray> globalSignature = decodeBase64(lines[3]);
    // The sizes, 2 + 8 + 64 = 74 bytes and 64 bytes, are settled first because libsodium reads a
    // signature through a bare pointer without a length.
    if (!signature || signature->size() != 2 + keyIdSize + signatureSize || !globalSignature ||
        globalSignature->size() != signatureSize)
        return false;
    // Only the pre-hashed form; the legacy form signs the whole file as it is.
    if (!signature->startsWith("ED") || std::memcmp(signature->constData() + 2, m_keyId.data(), keyIdSize) != 0)
        return false;

    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, bytes(data), static_cast<unsigned long long>(data.size()), nullptr, 0);
    const unsigned char* signatureBytes = bytes(*signature, 2 + keyIdSize);
    if (crypto_sign_verify_detached(signatureBytes, digest, sizeof digest, m_key.data()) != 0)
        return false;

    // The global signature covers the 64 raw signature bytes followed by the comment text without
    // its "trusted comment: " prefix.
    QByteArray signedComment(reinterpret_cast<const char*>(signatureBytes), signatureSize);
    signedComment += lines[2].mid(trustedCommentPrefix.size());
    return crypto_sign_verify_detached(bytes(*globalSignature), bytes(signedComment),
                                       static_cast<unsigned long long>(signedComment.size()), m_key.data()) == 0;
}
