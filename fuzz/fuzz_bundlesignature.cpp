// A bundle's signature files: CodeResources (the list of files with their hashes and modes) and the
// minisign signature beside it. The fuzzer's bytes are CodeResources, signed here with a key made
// for the run so that the list itself is read and compared with a small real bundle; when they hold
// the line below, what follows it is the signature file as the archive gave it.
#include "FuzzSupport.h"
#include "install/BundleSignature.h"

#include <QFile>

#include <sodium.h>

#include <array>
#include <unistd.h>

namespace {
const QByteArray signatureMarker = QByteArrayLiteral("\n--minisig--\n");

struct Signer {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
    std::array<unsigned char, 8> keyId{1, 2, 3, 4, 5, 6, 7, 8};

    Signer() {
        if (sodium_init() < 0)
            std::abort();
        crypto_sign_keypair(publicKey.data(), secretKey.data());
    }

    QByteArray sign(const QByteArray& message) const {
        std::array<unsigned char, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.constData()),
                             static_cast<unsigned long long>(message.size()), secretKey.data());
        return QByteArray(reinterpret_cast<const char*>(signature.data()), signature.size());
    }

    QString publicKeyLine() const {
        const QByteArray raw = QByteArrayLiteral("Ed") + QByteArray(reinterpret_cast<const char*>(keyId.data()), 8) +
                               QByteArray(reinterpret_cast<const char*>(publicKey.data()), publicKey.size());
        return QString::fromLatin1(raw.toBase64());
    }

    // The .minisig text `minisign -S` writes: the pre-hashed signature and the global one.
    QByteArray minisig(const QByteArray& data) const {
        std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
        crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(data.constData()),
                           static_cast<unsigned long long>(data.size()), nullptr, 0);
        const QByteArray signature = sign(QByteArray(reinterpret_cast<const char*>(digest.data()), digest.size()));
        const QByteArray trusted = QByteArrayLiteral("timestamp:1700000000\tfile:CodeResources");
        return "untrusted comment: signature from minisign secret key\n" +
               (QByteArrayLiteral("ED") + QByteArray(reinterpret_cast<const char*>(keyId.data()), 8) + signature)
                   .toBase64() +
               "\ntrusted comment: " + trusted + "\n" + sign(signature + trusted).toBase64() + "\n";
    }
};

// The bundle the seeds describe: two files, an executable and a link.
QString makeBundle() {
    const QString bundle = FuzzSupport::workFolder() + QStringLiteral("/Fuzz.app");
    FuzzSupport::writeFile(bundle + QStringLiteral("/Contents/Info.plist"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleExecutable</key><string>Fuzz</string></dict></plist>\n");
    FuzzSupport::writeFile(bundle + QStringLiteral("/Contents/MacOS/Fuzz"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(bundle + QStringLiteral("/Contents/MacOS/Fuzz"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(bundle + QStringLiteral("/Contents/Info.plist"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (::symlink("MacOS/Fuzz", qPrintable(bundle + QStringLiteral("/Contents/Current"))) != 0)
        std::abort();
    return bundle;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Signer signer;
    static const QList<MinisignPublicKey> keys{*MinisignPublicKey::fromBase64(signer.publicKeyLine())};
    static const QString bundle = makeBundle();

    const QByteArray input = FuzzSupport::bytes(data, size);
    const qsizetype marker = input.indexOf(signatureMarker);
    const QByteArray resources = marker < 0 ? input : input.left(marker);
    const QByteArray signature = marker < 0 ? signer.minisig(resources) : input.mid(marker + signatureMarker.size());
    FuzzSupport::writeFile(bundle + QLatin1Char('/') + QLatin1String(BundleSignature::resourcesPath), resources);
    FuzzSupport::writeFile(bundle + QLatin1Char('/') + QLatin1String(BundleSignature::signaturePath), signature);
    (void)BundleSignature::verify(bundle, keys);
    return 0;
}
