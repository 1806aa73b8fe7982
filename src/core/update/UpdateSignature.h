#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Ed25519 signatures of update downloads, checked against a minisign public key.
namespace UpdateSignature {
// The 32-byte key of a minisign public key line (base64 of "Ed", an 8-byte key id and the key).
std::optional<QByteArray> publicKey(const QString& minisignLine);
// Whether `signature` (64 bytes, over the bytes themselves) verifies `data` with `key`.
bool verify(QByteArrayView data, const QByteArray& signature, const QByteArray& key);
} // namespace UpdateSignature
