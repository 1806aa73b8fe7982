/*
 * Builds signed app bundles in temporary folders, changes them and checks which ones
 * BundleSignature::verify() still accepts. signedBundle() writes a bundle and signs it with
 * m_publisher; the signature covers the CodeResources list, and the list describes the bundle's
 * files and links. initTestCase() has to fill m_keys first, with the publisher's key alone, so a
 * signature by m_stranger counts as unknown. The tamper table carries its changes as functions,
 * and tamperedBundleFails() applies one to a fresh bundle per row, so rows cannot affect one
 * another.
 */
#include "install/BundleSignature.h"
#include "install/TreeHashes.h"

#include "TestPublisher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

// Changes a signed bundle after signing.
using Change = std::function<void(const QString& bundle)>;
// Makes the function type known to Qt's meta-type system, through which the test table stores its
// column values.
Q_DECLARE_METATYPE(Change)

namespace {
// Truncating an existing file keeps its mode, so a rewrite changes the bytes alone. The helper
// cannot report a failure to its caller, so it aborts the whole run.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(data);
}

// A file that cannot be opened reads as empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Both paths start with a slash because they are appended to a bundle's path. The second is built
// from the first, so their order matters at start-up.
const QString resources = QStringLiteral("/Contents/_CodeSignature/CodeResources");
const QString signature = resources + QStringLiteral(".minisig");
} // namespace

class TestBundleSignature : public QObject {
    Q_OBJECT

    TestPublisher m_publisher;
    TestPublisher m_stranger;
    QList<MinisignPublicKey> m_keys;

    // Adds a nested framework with a link in it, so that the signed list covers more than flat
    // files. The link's target is relative to Kit.framework, where the link lies. Returning a
    // string rules out QVERIFY, hence the qFatal.
    QString signedBundle(const QTemporaryDir& folder) {
        const QString bundle = TestPublisher::writeBundle(folder.path(), QStringLiteral("Notes Plus"));
        QDir().mkpath(bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Versions/A"));
        writeFile(bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Versions/A/Kit"), "nested code");
        fs::create_symlink("Versions/A/Kit",
                           (bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Kit")).toStdString());
        if (!m_publisher.sign(bundle))
            qFatal("minisign failed");
        return bundle;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_publisher.isValid());
        QVERIFY(m_stranger.isValid());
        const auto key = MinisignPublicKey::fromBase64(m_publisher.publicKey());
        QVERIFY(key);
        m_keys = {*key};
    }

    void signedBundleVerifies() {
        QTemporaryDir folder;
        const QString bundle = signedBundle(folder);
        QVERIFY(BundleSignature::verify(bundle, m_keys));
        const auto hashes = TreeHashes::of(bundle);
        QVERIFY(hashes);
        // The same bundle with its hashes read beforehand, the form in which a kept copy is
        // checked.
        QVERIFY(BundleSignature::verify(bundle, m_keys, *hashes, BundleSignature::Modes::asInstalled));
        // One trusted key among others is enough.
        const auto strangerKey = MinisignPublicKey::fromBase64(m_stranger.publicKey());
        // The stranger's key comes first, so verification has to go on past a key that does not
        // match.
        QVERIFY(BundleSignature::verify(bundle, {*strangerKey, m_keys.first()}));
    }

    void tamperedBundleFails_data() {
        QTest::addColumn<Change>("change");
        // With both the list and its signature gone, a bundle must count as refused, not as having
        // nothing to check.
        QTest::newRow("unsigned") << Change([](const QString& b) {
            QFile::remove(b + resources);
            QFile::remove(b + signature);
        });
        QTest::newRow("signature missing") << Change([](const QString& b) { QFile::remove(b + signature); });
        QTest::newRow("file changed") << Change(
            [](const QString& b) { writeFile(b + QStringLiteral("/Contents/Resources/About.txt"), "changed"); });
        // No listed file is touched here, so checking the listed files alone would miss it; the
        // bundle has to be walked too.
        QTest::newRow("file added") << Change(
            [](const QString& b) { writeFile(b + QStringLiteral("/Contents/MacOS/extra"), "payload"); });
        QTest::newRow("hidden file added")
            << Change([](const QString& b) { writeFile(b + QStringLiteral("/Contents/.hidden"), "payload"); });
        QTest::newRow("file missing") << Change(
            [](const QString& b) { QFile::remove(b + QStringLiteral("/Contents/Resources/About.txt")); });
        // The bytes stay the same and the mode goes from 644 to 755, so the mode in the list is
        // what gives it away.
        QTest::newRow("mode changed") << Change([](const QString& b) {
            fs::permissions((b + QStringLiteral("/Contents/Resources/About.txt")).toStdString(),
                            static_cast<fs::perms>(0755));
        });
        // The new target exists inside the bundle as well, so the link's text has to be compared,
        // not whether it leads somewhere.
        QTest::newRow("link retargeted") << Change([](const QString& b) {
            const QString link = b + QStringLiteral("/Contents/Frameworks/Kit.framework/Kit");
            QFile::remove(link);
            fs::create_symlink("Versions/A", link.toStdString());
        });
        // The link leads to a signed file inside the bundle and is refused because the list has no
        // entry for it.
        QTest::newRow("link added") << Change([](const QString& b) {
            fs::create_symlink("Info.plist", (b + QStringLiteral("/Contents/Alias")).toStdString());
        });
        // Opening a fifo to read it waits for a writer, so a walk that hashed whatever it found
        // would hang here. The type has to be looked at first.
        QTest::newRow("fifo added") << Change([](const QString& b) {
            ::mkfifo(QFile::encodeName(b + QStringLiteral("/Contents/pipe")).constData(), 0644);
        });
        // The walk looks at links themselves: one in a file's or a folder's place is not what was
        // signed, even when it leads to the same bytes.
        QTest::newRow("file replaced by a link to a copy") << Change([](const QString& b) {
            // The copy lies beside the bundle and the link to it is absolute, so it resolves to
            // identical bytes.
            const QString file = b + QStringLiteral("/Contents/Resources/About.txt");
            const QString copy = b + QStringLiteral("/../About-copy.txt");
            QFile::copy(file, copy);
            QFile::remove(file);
            fs::create_symlink(fs::absolute(copy.toStdString()), file.toStdString());
        });
        QTest::newRow("folder replaced by a link to a copy") << Change([](const QString& b) {
            const QString folder = b + QStringLiteral("/Contents/Resources");
            const QString moved = b + QStringLiteral("/../Resources-moved");
            QDir().rename(folder, moved);
            fs::create_symlink(fs::absolute(moved.toStdString()), folder.toStdString());
        });
        // Minisign's second signature covers the trusted comment, so the edit breaks it although
        // the list is unchanged. If the text were not found, replace() would do nothing and the
        // row would fail.
        QTest::newRow("trusted comment changed") << Change([](const QString& b) {
            QByteArray text = readFile(b + signature);
            text.replace("trusted comment: test publisher", "trusted comment: test publisher, edited");
            writeFile(b + signature, text);
        });
        // The added space leaves the JSON's meaning as it was; the signature is over the bytes.
        QTest::newRow("list edited after signing") << Change([](const QString& b) {
            QByteArray text = readFile(b + resources);
            text.replace("\"version\": 1", "\"version\": 1 ");
            writeFile(b + resources, text);
        });
        // The list is computed again from the changed bundle, so files and list agree and the old
        // signature alone can show the change.
        QTest::newRow("list made to match, signature kept") << Change([](const QString& b) {
            writeFile(b + QStringLiteral("/Contents/Resources/About.txt"), "changed");
            writeFile(b + resources, TestPublisher::codeResources(b));
        });
    }

    void tamperedBundleFails() {
        QFETCH(Change, change);
        QTemporaryDir folder;
        const QString bundle = signedBundle(folder);
        change(bundle);
        QVERIFY(!BundleSignature::verify(bundle, m_keys));
        // As a revert checks a kept copy: with the hashes read beforehand.
        QVERIFY(!BundleSignature::verify(bundle, m_keys,
                                         TreeHashes::of(bundle).value_or(ArchiveExtractor::ExtractedFiles()),
                                         BundleSignature::Modes::asInstalled));
    }

    // Signs one unchanged bundle again and again, each signature replacing the last, so the
    // differing answers can come from the signature alone.
    void untrustedOrOldFormsFail() {
        QTemporaryDir folder;
        const QString bundle = signedBundle(folder);
        QVERIFY(m_stranger.sign(bundle));
        QVERIFY(!BundleSignature::verify(bundle, m_keys));
        // The right key, but the older signature form, which is refused even so.
        QVERIFY(m_publisher.sign(bundle, QStringLiteral("legacy"), true));
        QVERIFY(!BundleSignature::verify(bundle, m_keys));
        // Verifying again after an ordinary signature shows that the two refusals above were not
        // caused by the bundle.
        QVERIFY(m_publisher.sign(bundle));
        QVERIFY(BundleSignature::verify(bundle, m_keys));
        // Without keys nothing verifies, not even a good signature.
        QVERIFY(!BundleSignature::verify(bundle, {}));
    }

    void linkOutOfTheBundleFails() {
        QTemporaryDir folder;
        const QString bundle = TestPublisher::writeBundle(folder.path(), QStringLiteral("Leaky"));
        // From Contents, one step up is the bundle, two are the folder that holds it, and three
        // lie above that folder.
        fs::create_symlink("../../..", (bundle + QStringLiteral("/Contents/Up")).toStdString());
        QVERIFY(m_publisher.sign(bundle)); // listed and signed, and still refused
        QVERIFY(!BundleSignature::verify(bundle, m_keys));
    }

    // What the archive said of a file counts, not the disk: its hash as written, and its mode before
    // the installer normalised it.
    void extractedFilesAreUsedInsteadOfReading() {
        QTemporaryDir folder;
        const QString bundle = signedBundle(folder);
        // The map's keys are relative to the bundle and have no leading slash, unlike the paths
        // used elsewhere here.
        const QString about = QStringLiteral("Contents/Resources/About.txt");
        const QByteArray right =
            QCryptographicHash::hash(readFile(bundle + u'/' + about), QCryptographicHash::Sha256).toHex();
        using Files = ArchiveExtractor::ExtractedFiles;
        QVERIFY(BundleSignature::verify(bundle, m_keys, Files{{about, {right, 0644}}}));
        // A well-formed but wrong hash fails although the file on disk is right, so the given hash
        // is what gets compared.
        QVERIFY(!BundleSignature::verify(bundle, m_keys, Files{{about, {QByteArray(64, '0'), 0644}}}));
        // Without a hash the file is read from disk, while the given mode still counts.
        QVERIFY(BundleSignature::verify(bundle, m_keys, Files{{about, {std::nullopt, 0644}}}));
        // Listed as 644: an archive mode of 600 fails even though the disk says 644.
        QVERIFY(!BundleSignature::verify(bundle, m_keys, Files{{about, {right, 0600}}}));
    }

    void keysFromTheEnvironment() {
        // The value holds three entries separated by commas. The first is no key and is skipped
        // without losing the two after it.
        qputenv("QUORVANE_PUBLISHER_KEYS",
                (QStringLiteral(" not a key , ") + m_publisher.publicKey() + u',' + m_stranger.publicKey()).toLatin1());
        QCOMPARE(BundleSignature::trustedKeys().size(), 2);
        qunsetenv("QUORVANE_PUBLISHER_KEYS");
    }
};

QTEST_GUILESS_MAIN(TestBundleSignature)
#include "tst_bundlesignature.moc"
