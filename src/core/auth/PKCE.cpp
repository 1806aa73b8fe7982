/*
 * Makes the secrets of one sign-in attempt. The verifier and the state are separate draws from the
 * system random source, and the challenge is the hash of the verifier's text. Both kinds of value
 * end in the same unpadded base64url step, so they can stand in a URL unescaped.
 */
#include "PKCE.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

#include <cstring>

namespace {
QString base64URL(const QByteArray& bytes) {
    QByteArray encoded = bytes.toBase64();
    encoded.replace('+', '-').replace('/', '_').replace("=", "");
    return QString::fromLatin1(encoded);
}
} // namespace

QString PKCE::randomURLSafe(int length) {
    Q_ASSERT_X(length >= 0, "PKCE::randomURLSafe", "negative length");
    if (length < 0)
        qFatal("PKCE::randomURLSafe: negative length");
    if (length == 0)
        return {};
    QByteArray bytes(length, Qt::Uninitialized);
    // Whole 32-bit words from the system CSPRNG, then trimmed to the byte count.
    QList<quint32> words((length + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    memcpy(bytes.data(), words.constData(), static_cast<size_t>(length));
    words.fill(0);
    // Base64 makes four characters from three bytes, so `length` bytes give at least `length`
    // characters: 64 bytes become 86, cut to 64.
    QString text = base64URL(bytes).left(length);
    bytes.fill(0);
    return text;
}

QString PKCE::sha256Base64URL(const QString& text) {
    return base64URL(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256));
}

PKCE::Challenge PKCE::makeChallenge() {
    Challenge challenge;
    challenge.verifier = randomURLSafe(64);
    challenge.challenge = sha256Base64URL(challenge.verifier);
    challenge.state = randomURLSafe(32);
    return challenge;
}
