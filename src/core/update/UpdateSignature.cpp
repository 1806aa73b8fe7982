/*
 * Decodes the key line and checks detached signatures with libsodium, reporting malformed input as
 * no key or as a failed check.
 */
#include "UpdateSignature.h"

#include <sodium.h>

std::optional<QByteArray> UpdateSignature::publicKey(const QString& minisignLine) {
    const auto decoded =
        QByteArray::fromBase64Encoding(minisignLine.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The line must decode to exactly 2 + 8 + 32 = 42 bytes, so that the last 32 are the whole
    // key.
    if (!decoded || decoded.decoded.size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES || !decoded.decoded.startsWith("Ed"))
        return std::nullopt;
    return decoded.decoded.right(crypto_sign_PUBLICKEYBYTES);
}

bool UpdateSignature::verify(QByteArrayView data, const QByteArray& signature, const QByteArray& key) {
    // libsodium reads a fixed 64 and 32 bytes through these pointers, so the lengths are checked
    // first. sodium_init returns 1 when it has already run, hence the test for a negative result.
    if (signature.size() != crypto_sign_BYTES || key.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       static_cast<unsigned long long>(data.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}
