#pragma once

#include <QString>

// A failure of the secret store (KeychainTokenStore::KeychainError), kept as the status code the
// token store's callers know. The Secret Service's failures are mapped onto these codes.
struct KeychainError {
    enum Status : qint32 {
        userCancelled = -128,         // the user refused to unlock the store
        authorizationFailed = -25293, // no store, or the store refused access
        duplicateItem = -25299,
        itemNotFound = -25300,
        otherFailure = -1,
        noData = 0, // a lookup succeeded without data
        // The two situations of the Secret Service that the codes above do not name.
        noKeyring = -25291,      // no Secret Service answers on the session
        keyringLocked = -25308,  // the keyring holding the item is locked and was not unlocked
        unreadableItem = -26275, // the item holds no sign-in record this client can use
    };

    qint32 status = otherFailure;

    QString description() const;

    friend bool operator==(const KeychainError&, const KeychainError&) = default;
};
