/*
 * Checks how KeychainTokenStore saves, loads and clears a sign-in, partly on the desktop's real
 * Secret Service and partly on a fake store with scripted statuses. The tests on the real service
 * write through LibsecretStore and look at the item with secret-tool as well, so an error that
 * save and load have in common would still show. They share one item in the keyring, and each
 * clears it at its end and undoes any lock it set. The tests on the fake store cover failures that
 * a real keyring can't be made to give on demand, and compare the order of the calls or the
 * resulting error.
 */
#include "FakeSecretStore.h"
#include "TaskRunner.h"
#include "TestKeyring.h"
#include "auth/KeychainTokenStore.h"
#include "platform/LibsecretStore.h"

#include <QProcess>
#include <QTest>

using namespace std::chrono_literals;

namespace {
using Status = SecretStore::Status;

// Both tokens follow from the argument, so "one" gives "one" and "refresh-one" and two samples
// never look alike. The date is fixed and in UTC, so repeated calls give equal values and the same
// JSON, which the comparisons rely on.
StoredTokens sample(const QString& access) {
    return {access, QStringLiteral("refresh-") + access, QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC),
            QStringLiteral("Bearer")};
}

// What `secret-tool` finds under the item's identity: what any other program on the desktop sees.
QByteArray lookupWithSecretTool() {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("lookup"), QStringLiteral("service"), QStringLiteral("com.Quorvane.oauth"),
                QStringLiteral("account"), QStringLiteral("session")});
    // Also false when the program can't be started. An empty result therefore means either that
    // nothing was found or that the tool didn't run.
    if (!tool.waitForFinished(10000))
        return {};
    return tool.readAllStandardOutput();
}

// Counts the items stored under the identity. `--all` matters: without it the search stops at the
// first match and a duplicate would go unseen.
int countItemsWithSecretTool() {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("service"),
                QStringLiteral("com.Quorvane.oauth"), QStringLiteral("account"), QStringLiteral("session")});
    // A count of -1 keeps a tool that failed from passing for an empty keyring where 0 is
    // expected.
    if (!tool.waitForFinished(10000))
        return -1;
    // Each item found is headed by its path in square brackets, which begins with "[/". Both
    // streams are counted, so it doesn't matter which of them the tool writes the heading to.
    return int(tool.readAllStandardError().count("[/") + tool.readAllStandardOutput().count("[/"));
}
} // namespace

// Needed for the Status column of saveSequence_data(). The macro specialises a template of Qt's
// and has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(SecretStore::Status)

class TestKeychainTokenStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Deleting by attributes passes over locked items: the removal must not report success while
    // the item stays.
    void clearWithALockedKeyring() {
        LibsecretStore store(3s); // an unlock prompt nobody can answer is given up
        QVERIFY(TaskRunner::run(KeychainTokenStore::save(store, sample(QStringLiteral("locked"))))->ok());
        const QString collection = TestKeyring::defaultCollection();
        QVERIFY(!collection.isEmpty());
        QVERIFY(TestKeyring::lock(collection));
        const auto cleared = TaskRunner::run(KeychainTokenStore::clear(store));
        // Unlocks before the result is looked at. A failing QVERIFY leaves the function at once,
        // and the keyring would then stay locked for the tests that follow.
        QVERIFY(TestKeyring::unlock(collection));
        QVERIFY(cleared);
        QVERIFY(!cleared->ok());
        QVERIFY(cleared->error().as<KeychainError>());
        // Read from outside, the item is unchanged: the failure was reported and nothing was
        // deleted.
        QCOMPARE(lookupWithSecretTool(), sample(QStringLiteral("locked")).toJson());
        // Unlocked again, it goes.
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(store))->ok());
        QCOMPARE(countItemsWithSecretTool(), 0);
    }

    // A stored sign-in in a locked keyring is not "nothing stored": the load says the keyring is locked.
    void loadFromALockedKeyring() {
        LibsecretStore store(3s);
        QVERIFY(TaskRunner::run(KeychainTokenStore::save(store, sample(QStringLiteral("locked"))))->ok());
        const QString collection = TestKeyring::defaultCollection();
        QVERIFY(TestKeyring::lock(collection));
        const auto loaded = TaskRunner::run(KeychainTokenStore::load(store));
        // Unlocked ahead of the checks for the same reason as in clearWithALockedKeyring().
        QVERIFY(TestKeyring::unlock(collection));
        QVERIFY(loaded);
        QVERIFY(!loaded->ok());
        QCOMPARE(loaded->error().as<KeychainError>()->status, qint32(KeychainError::keyringLocked));
        QCOMPARE(loaded->error().as<KeychainError>()->description(),
                 QStringLiteral("Your keyring is locked. Unlock it to use your saved sign-in."));
        // Unlocked, the same item loads.
        const auto unlocked = TaskRunner::run(KeychainTokenStore::load(store));
        // Three separate conditions, in this order: the task finished, the load succeeded, and it
        // found something. A successful load may hold no value.
        QVERIFY(unlocked && unlocked->ok() && unlocked->value());
        QCOMPARE(*unlocked->value(), sample(QStringLiteral("locked")));
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(store))->ok());
    }

    // Against the session's real Secret Service.
    void roundTripOnTheSecretService() {
        LibsecretStore store;
        // Removes what an earlier, interrupted run may have left, since the next lines expect an
        // empty store.
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(store))->ok());
        const auto empty = TaskRunner::run(KeychainTokenStore::load(store));
        QVERIFY(empty && empty->ok());
        // Nothing stored is a success without a value, not an error. The locked keyring above must
        // not be mistaken for it.
        QVERIFY(!empty->value());
        // Clearing what is not there is fine.
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(store))->ok());

        QVERIFY(TaskRunner::run(KeychainTokenStore::save(store, sample(QStringLiteral("one"))))->ok());
        QCOMPARE(lookupWithSecretTool(), sample(QStringLiteral("one")).toJson());
        // A second save replaces the item in place: still exactly one.
        QVERIFY(TaskRunner::run(KeychainTokenStore::save(store, sample(QStringLiteral("two"))))->ok());
        // The lookup alone couldn't show a second item beside the first, so the items are counted
        // too.
        QCOMPARE(countItemsWithSecretTool(), 1);
        const auto loaded = TaskRunner::run(KeychainTokenStore::load(store));
        QVERIFY(loaded && loaded->ok() && loaded->value());
        QVERIFY(*loaded->value() == sample(QStringLiteral("two")));

        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(store))->ok());
        QVERIFY(lookupWithSecretTool().isEmpty());
        QVERIFY(!TaskRunner::run(KeychainTokenStore::load(store))->value());
    }

    // The store itself answers without an error here. The failure comes from reading the bytes as
    // a record, and it is reported as a KeychainError as well.
    void corruptItemFailsToLoad() {
        FakeSecretStore store;
        store.item = QByteArray("not json");
        const auto loaded = TaskRunner::run(KeychainTokenStore::load(store));
        QVERIFY(loaded && !loaded->ok());
        QCOMPARE(loaded->error(), AuthError(KeychainError{KeychainError::unreadableItem}));
        QCOMPARE(loaded->error().description(), QStringLiteral("The saved sign-in couldn’t be read. Sign in again."));
    }

    // The save sequence: update in place, else delete (unless nothing was there) and add, and on a
    // duplicate delete and add once more.
    void saveSequence_data() {
        // `addStatuses` holds the answers to successive add calls, and once it is used up an add
        // succeeds. `calls` is the exact sequence expected of the store.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<Status>("updateStatus");
        QTest::addColumn<QList<Status>>("addStatuses");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<int>("keychainStatus"); // 1: saved
        QTest::newRow("update in place") << true << Status::ok << QList<Status>{} << "update" << 1;
        // Status::ok with nothing stored: the update finds no item to change, so the save goes
        // straight to add, with no removal in between.
        QTest::newRow("nothing stored yet") << false << Status::ok << QList<Status>{} << "update add" << 1;
        // Here an item exists but can't be updated. It has to be removed first, or the add would
        // meet it as a duplicate.
        QTest::newRow("update refused") << true << Status::failed << QList<Status>{} << "update remove add" << 1;
        QTest::newRow("duplicate then added")
            << false << Status::ok << QList<Status>{Status::duplicate} << "update add remove add" << 1;
        // Two adds are the limit: the first duplicate leads to a removal and another add, the
        // second is returned as the error instead of starting a further round.
        QTest::newRow("duplicate twice") << false << Status::ok << QList<Status>{Status::duplicate, Status::duplicate}
                                         << "update add remove add" << int(KeychainError::duplicateItem);
        // An update that was refused doesn't tell whether an item exists, so the removal is tried
        // all the same. The add is then refused too, and the save reports the keyring as locked.
        QTest::newRow("locked and refused") << false << Status::refused << QList<Status>{Status::refused}
                                            << "update remove add" << int(KeychainError::keyringLocked);
        QTest::newRow("no secret service") << false << Status::unavailable << QList<Status>{Status::unavailable}
                                           << "update remove add" << int(KeychainError::noKeyring);
    }

    // Sets up the store as the row says, saves once and checks both the path taken and what came
    // of it.
    void saveSequence() {
        QFETCH(bool, existing);
        QFETCH(Status, updateStatus);
        QFETCH(QList<Status>, addStatuses);
        QFETCH(QString, calls);
        QFETCH(int, keychainStatus);
        FakeSecretStore store;
        // Any content will do: it only gives the update something to replace, and after a
        // successful save it must have been overwritten.
        if (existing)
            store.item = QByteArray("{}");
        store.updateStatus = updateStatus;
        store.addStatuses = addStatuses;
        const auto saved = TaskRunner::run(KeychainTokenStore::save(store, sample(QStringLiteral("x"))));
        QVERIFY(saved);
        // Joined into one string, the calls are compared for order and number together, so an
        // extra or missing step fails the row.
        QCOMPARE(store.calls.join(u' '), calls);
        if (keychainStatus == 1) {
            QVERIFY(saved->ok());
            QCOMPARE(store.item.value_or(QByteArray()), sample(QStringLiteral("x")).toJson());
        } else {
            QVERIFY(!saved->ok());
            QCOMPARE(saved->error().as<KeychainError>()->status, keychainStatus);
        }
    }

    // The texts for a missing or locked keyring, for a duplicate and for other failures are also
    // expected word for word in tst_authsession.cpp. A change of wording has to be made in both
    // places.
    void errorTexts_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << int(KeychainError::userCancelled)
                                 << "We couldn’t save your sign-in. Please try again.";
        QTest::newRow("unavailable") << int(KeychainError::authorizationFailed)
                                     << "We couldn’t save your sign-in. Please try again.";
        QTest::newRow("no keyring") << int(KeychainError::noKeyring)
                                    << "No keyring (Secret Service) is available, so the sign-in lasts until Quorvane "
                                       "quits.";
        QTest::newRow("keyring locked") << int(KeychainError::keyringLocked)
                                        << "Your keyring is locked. Unlock it to use your saved sign-in.";
        QTest::newRow("duplicate") << int(KeychainError::duplicateItem)
                                   << "We couldn’t save your sign-in. Sign out, then sign in again.";
        QTest::newRow("other") << int(KeychainError::otherFailure)
                               << "Something went wrong while signing in. Please try again.";
    }

    void errorTexts() {
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(KeychainError{status}.description(), text);
    }

    // One store serves all the cases, and each step changes one status. A refusal becomes
    // keyringLocked, a missing service noKeyring and a failed removal otherFailure.
    void loadAndClearFailures() {
        FakeSecretStore store;
        store.lookupStatus = Status::refused;
        const auto loaded = TaskRunner::run(KeychainTokenStore::load(store));
        QCOMPARE(loaded->error().as<KeychainError>()->status, qint32(KeychainError::keyringLocked));
        store.lookupStatus = Status::unavailable;
        const auto noKeyring = TaskRunner::run(KeychainTokenStore::load(store));
        QCOMPARE(noKeyring->error().as<KeychainError>()->status, qint32(KeychainError::noKeyring));
        // The lookup status is still unavailable at this point, yet the error is otherFailure: the
        // outcome of clear follows the removal's status.
        store.removeStatus = Status::failed;
        const auto cleared = TaskRunner::run(KeychainTokenStore::clear(store));
        QCOMPARE(cleared->error().as<KeychainError>()->status, qint32(KeychainError::otherFailure));
        // Without a Secret Service nothing was stored: forgetting it succeeds.
        store.removeStatus = Status::unavailable;
        // The same status that makes a load fail with noKeyring lets a clear succeed, so a
        // sign-out isn't held up on a desktop without a keyring.
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(store))->ok());
    }
};

// The tests run in the order of their declaration, under a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestKeychainTokenStore)
#include "tst_keychaintokenstore.moc"
