#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// A minisign public key (Ed25519) and the check of a signature made with `minisign -S`: the
// pre-hashed "ED" form (Ed25519 over BLAKE2b-512 of the file) together with the global signature
// that covers the trusted comment.
class MinisignPublicKey {
public:
    // The base64 line of a minisign .pub file; nothing when it is not one.
    static std::optional<MinisignPublicKey> fromBase64(const QString& line);

    // Whether `signatureFile` (the text of a .minisig file) is this key's signature of `data`.
    bool verifies(const QByteArray& data, const QByteArray& signatureFile) const;

    // The same key: its id and its key bytes (an id alone is anyone's to choose).
    friend bool operator==(const MinisignPublicKey&, const MinisignPublicKey&) = default;

private:
    std::array<unsigned char, 8> m_keyId{};
    std::array<unsigned char, 32> m_key{};
};
