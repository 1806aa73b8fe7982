#pragma once

#include "ShelfCatalog.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <mutex>
#include <optional>

struct DemoAccount {
    QString account; // the short name used on the sign-in page, by --auto-approve and by tests
    QString id;
    QString name;
    QString email;
    QString summary; // what the account shows, for the sign-in page
    bool membershipActive = false;
    QString status;
    std::optional<QDateTime> currentPeriodEnd;
    QSet<QString> unlocked;   // apps a non-member may use
    QSet<QString> comingSoon; // apps this account's entitlement catalogue marks as coming soon
};

// The demo accounts and their memberships. Thread-safe.
class AccountDirectory {
public:
    AccountDirectory();

    QList<DemoAccount> accounts() const;
    std::optional<DemoAccount> account(const QString& account) const;

    // What "api/me" and "api/entitlements" answer for the account.
    QJsonObject me(const DemoAccount& account) const;
    QJsonObject entitlements(const DemoAccount& account, const QList<ShelfApp>& apps, const QString& baseUrl) const;

    static bool isComingSoonFor(const DemoAccount& account, const ShelfApp& app);
    static bool isUnlockedFor(const DemoAccount& account, const ShelfApp& app);

    // Applies a membership change (see the control "membership" in README.md). False with `error`
    // for an unknown account or a malformed field; nothing changes then.
    bool applyMembership(const QString& account, const QJsonObject& fields, QString* error);

private:
    mutable std::mutex m_mutex;
    QList<DemoAccount> m_accounts;
};
