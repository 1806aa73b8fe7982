#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// An Ed25519 signing key kept in minisign's own file formats, so that `minisign -S -s FILE` can
// use it too and `minisign -V -P LINE` checks what it signs. The secret key file is written without
// a password and readable by its owner only: it is a development key for this local service.
class MinisignKey {
public:
    MinisignKey() = default;
    ~MinisignKey();
    MinisignKey(const MinisignKey&) = default;
    MinisignKey& operator=(const MinisignKey&) = default;

    // Reads `path` (a minisign secret key), or makes a new key there (and `path` + ".pub") when the
    // file does not exist. Nothing, with `error` set, when the file is unreadable or malformed.
    static std::optional<MinisignKey> loadOrCreate(const QString& path, QString* error);

    // base64 of "Ed" + key id + public key: the second line of a minisign .pub file.
    QString publicKeyLine() const;
    QString keyIdHex() const;

    // A complete .minisig text in the pre-hashed "ED" form: Ed25519 over BLAKE2b-512 of `data`,
    // with `trustedComment` covered by the global signature.
    QByteArray signPrehashed(const QByteArray& data, const QString& trustedComment) const;
    // A plain 64-byte Ed25519 signature over `data`.
    QByteArray signPlain(const QByteArray& data) const;

private:
    std::array<unsigned char, 8> m_keyId{};
    std::array<unsigned char, 32> m_publicKey{};
    std::array<unsigned char, 64> m_secretKey{};
};
