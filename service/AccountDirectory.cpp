/*
 * Keeps six demo accounts in memory and turns them into the JSON the API answers. Lookups hand out
 * copies made under the mutex, so the JSON builders and the entitlement rules work on a snapshot
 * and take no lock. A membership change is checked field by field on a copy and written back only
 * when the whole request is well formed. Period ends are fixed moments, computed when the account
 * is made or changed, so they draw nearer while the process runs.
 */
#include "AccountDirectory.h"

#include <QJsonArray>

namespace {
// Fractions of a day count: 2.5 gives 216000 seconds from now, and -3.0 a moment three days in the
// past.
QDateTime inDays(double days) {
    return QDateTime::currentDateTimeUtc().addSecs(static_cast<qint64>(days * 86400.0));
}

// The id is derived from the short name, so "member" becomes "usr_member". Without `periodDays`
// the period end stays unset, and me() then leaves its key out.
DemoAccount makeAccount(const char* account, const char* name, const char* email, const char* summary, bool active,
                        const char* status, std::optional<double> periodDays) {
    DemoAccount result;
    result.account = QString::fromUtf8(account);
    result.id = QStringLiteral("usr_") + result.account;
    result.name = QString::fromUtf8(name);
    result.email = QString::fromUtf8(email);
    result.summary = QString::fromUtf8(summary);
    result.membershipActive = active;
    result.status = QString::fromUtf8(status);
    if (periodDays)
        result.currentPeriodEnd = inDays(*periodDays);
    return result;
}

// The "Z" is literal text, so the conversion to UTC must come first: 2030-01-01T02:00:00+02:00 is
// written as 2030-01-01T00:00:00Z.
QString isoDate(const QDateTime& moment) {
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// All or nothing: a single item that is not a string or not a valid slug rejects the whole list.
// An empty array is valid and gives an empty set, which clears the field it is applied to.
// Duplicates collapse.
std::optional<QSet<QString>> slugSet(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QSet<QString> slugs;
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString() || !ShelfCatalog::isValidSlug(item.toString()))
            return std::nullopt;
        slugs.insert(item.toString());
    }
    return slugs;
}
} // namespace

AccountDirectory::AccountDirectory() {
    m_accounts = {
        makeAccount("member", "Mara Lindqvist", "mara@example.com", "Active member", true, "active", 24.5),
        // Half a day more than whole days, so the client counts 2 and 7 for the next twelve hours.
        makeAccount("trial-ending", "Theo Brandt", "theo@example.com", "Trial ending in two days", true, "trialing",
                    2.5),
        makeAccount("trial-week", "Ines Duarte", "ines@example.com", "Trial with a week left", true, "trialing", 7.5),
        makeAccount("past-due", "Sam Okafor", "sam@example.com", "Payment past due", true, "past_due", -3.0),
        makeAccount("free", "Noor Haddad", "noor@example.com", "Not a member, three apps unlocked", false, "inactive",
                    std::nullopt),
        makeAccount("preview", "Jules Moreau", "jules@example.com", "Member, API Probe still coming soon", true,
                    "active", 30.5),
    };
    // These positions refer to the list above: 4 is "free" and 5 is "preview". Inserting or
    // reordering accounts means adjusting them.
    m_accounts[4].unlocked = {QStringLiteral("focus-flow"), QStringLiteral("quiet-inbox"),
                              QStringLiteral("clean-slate")};
    m_accounts[5].comingSoon = {QStringLiteral("api-probe")};
}

QList<DemoAccount> AccountDirectory::accounts() const {
    std::lock_guard lock(m_mutex);
    return m_accounts;
}

// Returns a copy rather than a pointer, because applyMembership() may overwrite the stored account
// as soon as the lock is released. The name must match exactly, including case.
std::optional<DemoAccount> AccountDirectory::account(const QString& account) const {
    std::lock_guard lock(m_mutex);
    for (const DemoAccount& candidate : m_accounts) {
        if (candidate.account == account)
            return candidate;
    }
    return std::nullopt;
}

QJsonObject AccountDirectory::me(const DemoAccount& account) const {
    QJsonObject me{{QStringLiteral("id"), account.id},
                   {QStringLiteral("email"), account.email},
                   {QStringLiteral("name"), account.name},
                   {QStringLiteral("emailVerified"), true},
                   {QStringLiteral("membershipActive"), account.membershipActive},
                   {QStringLiteral("status"), account.status}};
    if (account.membershipActive)
        me.insert(QStringLiteral("planId"), QStringLiteral("shelf-monthly"));
    // Depends only on the date being set, not on the membership: "past-due" reports an end three
    // days back, while "free" has no such key.
    if (account.currentPeriodEnd)
        me.insert(QStringLiteral("currentPeriodEnd"), isoDate(*account.currentPeriodEnd));
    return me;
}

bool AccountDirectory::isComingSoonFor(const DemoAccount& account, const ShelfApp& app) {
    return app.comingSoon || account.comingSoon.contains(app.slug);
}

// Coming soon outranks both ways of unlocking. "preview" is an active member, yet "api-probe"
// stays locked for it because its own coming-soon set names that app.
bool AccountDirectory::isUnlockedFor(const DemoAccount& account, const ShelfApp& app) {
    return !isComingSoonFor(account, app) && (account.membershipActive || account.unlocked.contains(app.slug));
}

// "catalog" describes each app passed in, in the same order, while "apps" holds just the slugs of
// the unlocked ones.
QJsonObject AccountDirectory::entitlements(const DemoAccount& account, const QList<ShelfApp>& apps,
                                           const QString& baseUrl) const {
    QJsonArray unlocked;
    QJsonArray catalog;
    for (const ShelfApp& app : apps) {
        const bool isUnlocked = isUnlockedFor(account, app);
        QJsonObject item{{QStringLiteral("slug"), app.slug},
                         {QStringLiteral("name"), app.name},
                         {QStringLiteral("tagline"), app.tagline},
                         {QStringLiteral("unlocked"), isUnlocked},
                         {QStringLiteral("comingSoon"), isComingSoonFor(account, app)}};
        // Only an unlocked app gets a link. Its path has to fit the download route that ApiRoutes
        // registers.
        if (isUnlocked) {
            unlocked.append(app.slug);
            item.insert(QStringLiteral("downloadUrl"), baseUrl + QStringLiteral("/api/download/") + app.slug);
        }
        catalog.append(item);
    }
    QJsonObject result{{QStringLiteral("userId"), account.id},
                       {QStringLiteral("membershipActive"), account.membershipActive},
                       {QStringLiteral("status"), account.status},
                       {QStringLiteral("apps"), unlocked},
                       {QStringLiteral("catalog"), catalog}};
    if (account.membershipActive)
        result.insert(QStringLiteral("planId"), QStringLiteral("shelf-monthly"));
    return result;
}

// Fields that are absent keep their value, and unknown ones are ignored. The lock is held from the
// lookup to the write, so two changes cannot overwrite each other's fields. `error` must point to
// a string, as it is written without a check.
bool AccountDirectory::applyMembership(const QString& account, const QJsonObject& fields, QString* error) {
    std::lock_guard lock(m_mutex);
    DemoAccount* target = nullptr;
    for (DemoAccount& candidate : m_accounts) {
        if (candidate.account == account)
            target = &candidate;
    }
    if (!target) {
        *error = QStringLiteral("No demo account named “%1”.").arg(account);
        return false;
    }
    // The checks below edit this copy, so returning early at a malformed field leaves the stored
    // account untouched, even if earlier fields were fine.
    DemoAccount changed = *target;
    const auto malformed = [error](const char* key) {
        *error = QStringLiteral("The field “%1” has the wrong type.").arg(QLatin1String(key));
        return false;
    };
    if (fields.contains(u"membershipActive")) {
        if (!fields.value(u"membershipActive").isBool())
            return malformed("membershipActive");
        changed.membershipActive = fields.value(u"membershipActive").toBool();
    }
    if (fields.contains(u"status")) {
        if (!fields.value(u"status").isString())
            return malformed("status");
        changed.status = fields.value(u"status").toString();
    }
    if (fields.contains(u"currentPeriodEnd")) {
        const QJsonValue value = fields.value(u"currentPeriodEnd");
        const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODate);
        // JSON null clears the date. It has to be tested before the text, since null reads as an
        // empty string, which is no valid date and would be refused.
        if (value.isNull())
            changed.currentPeriodEnd.reset();
        else if (value.isString() && moment.isValid())
            changed.currentPeriodEnd = moment;
        else
            return malformed("currentPeriodEnd");
    }
    // Handled after "currentPeriodEnd", so the number of days wins when a request carries both.
    // Whole numbers pass as well, because isDouble() is true for any JSON number.
    if (fields.contains(u"periodEndsInDays")) {
        if (!fields.value(u"periodEndsInDays").isDouble())
            return malformed("periodEndsInDays");
        changed.currentPeriodEnd = inDays(fields.value(u"periodEndsInDays").toDouble());
    }
    // The list replaces the previous set instead of adding to it; the same goes for "comingSoon".
    if (fields.contains(u"unlocked")) {
        const auto slugs = slugSet(fields.value(u"unlocked"));
        if (!slugs)
            return malformed("unlocked");
        changed.unlocked = *slugs;
    }
    if (fields.contains(u"comingSoon")) {
        const auto slugs = slugSet(fields.value(u"comingSoon"));
        if (!slugs)
            return malformed("comingSoon");
        changed.comingSoon = *slugs;
    }
    *target = changed;
    return true;
}
