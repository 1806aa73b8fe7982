#include "LibsecretStore.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

#include <libsecret/secret.h>

namespace {
const SecretSchema* schema() {
    static const SecretSchema value = {
        "com.Quorvane.oauth",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

using Status = SecretStore::Status;

Status statusOf(const GError* error) {
    if (!error)
        return Status::failed;
    if (error->domain == SECRET_ERROR) {
        switch (error->code) {
        case SECRET_ERROR_IS_LOCKED:
            return Status::refused;
        case SECRET_ERROR_ALREADY_EXISTS:
            return Status::duplicate;
        case SECRET_ERROR_NO_SUCH_OBJECT:
            return Status::notFound;
        default:
            return Status::failed;
        }
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED))
        return Status::refused;
    // No session bus, or nothing on it that provides the service.
    if (error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR)
        return Status::unavailable;
    return Status::failed;
}

// The outcome of one call, handed from the worker thread to the main thread.
class SecretJob : public QObject {
    Q_OBJECT

public:
    SecretStore::Lookup result;
    bool timedOut = false;

Q_SIGNALS:
    void finished();
};

struct Call {
    GCancellable* cancellable = g_cancellable_new();
    ~Call() { g_object_unref(cancellable); }
    Call() = default;
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
};

using Work = std::function<SecretStore::Lookup(GCancellable*)>;

// Runs `work` on a pool thread and waits for it at most `bound`; then it is cancelled and counts
// as refused (a store that is locked with no one to unlock it).
QCoro::Task<SecretStore::Lookup> run(Work work, std::chrono::milliseconds bound) {
    const auto call = std::make_shared<Call>();
    // Deleted on the main thread, by whichever side lets go last.
    const std::shared_ptr<SecretJob> job(new SecretJob, [](SecretJob* object) { object->deleteLater(); });
    QThreadPool::globalInstance()->start([work = std::move(work), call, job] {
        SecretStore::Lookup result = work(call->cancellable);
        QMetaObject::invokeMethod(
            job.get(),
            [job, result = std::move(result)] {
                if (job->timedOut)
                    return;
                job->result = result;
                Q_EMIT job->finished();
            },
            Qt::QueuedConnection);
    });
    QTimer::singleShot(bound, job.get(), [job = job.get()] {
        job->timedOut = true;
        Q_EMIT job->finished();
    });
    co_await qCoro(job.get(), &SecretJob::finished);
    if (job->timedOut) {
        g_cancellable_cancel(call->cancellable);
        co_return SecretStore::Lookup{Status::refused, std::nullopt};
    }
    co_return job->result;
}

SecretStore::Lookup statusOnly(Status status) {
    return {status, std::nullopt};
}

// Frees the error and tells what it means.
Status consume(GError* error) {
    const Status status = statusOf(error);
    g_clear_error(&error);
    return status;
}

// Every item with the key's attributes, in any collection, after asking to unlock those that are
// locked. An item whose unlock was dismissed comes back still locked.
GList* searchUnlocking(const SecretStore::Key& key, GCancellable* cancellable, GError** error) {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GHashTable* attributes =
        secret_attributes_build(schema(), "service", service.constData(), "account", account.constData(), nullptr);
    const auto flags = SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
    GList* items = secret_service_search_sync(nullptr, schema(), attributes, flags, cancellable, error);
    g_hash_table_unref(attributes);
    return items;
}

// Whether an item with the key's attributes sits in a locked keyring: a lookup passes over it as if
// it were not there.
bool hasLockedItem(const SecretStore::Key& key, GCancellable* cancellable) {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GHashTable* attributes =
        secret_attributes_build(schema(), "service", service.constData(), "account", account.constData(), nullptr);
    GError* error = nullptr;
    GList* items = secret_service_search_sync(nullptr, schema(), attributes, SECRET_SEARCH_ALL, cancellable, &error);
    g_hash_table_unref(attributes);
    g_clear_error(&error);
    bool locked = false;
    for (GList* item = items; item && !locked; item = item->next)
        locked = secret_item_get_locked(SECRET_ITEM(item->data));
    g_list_free_full(items, g_object_unref);
    return locked;
}
} // namespace

QCoro::Task<SecretStore::Lookup> LibsecretStore::lookup(Key key) {
    // A closure written inside co_await is destroyed twice by GCC 12: name it first.
    Work work = [key](GCancellable* cancellable) {
        GError* error = nullptr;
        const QByteArray service = key.service.toUtf8();
        const QByteArray account = key.account.toUtf8();
        gchar* secret = secret_password_lookup_sync(schema(), cancellable, &error, "service", service.constData(),
                                                    "account", account.constData(), nullptr);
        if (error)
            return statusOnly(consume(error));
        if (!secret)
            return statusOnly(hasLockedItem(key, cancellable) ? Status::refused : Status::notFound);
        SecretStore::Lookup found{Status::ok, QByteArray(secret)};
        secret_password_free(secret); // wipes the copy
        return found;
    };
    // Awaited on its own line: GCC 12 destroys the argument copies of "co_return co_await" twice.
    auto result = co_await run(std::move(work), m_bound);
    co_return result;
}

QCoro::Task<SecretStore::Status> LibsecretStore::update(Key key, QByteArray secret) {
    // A closure written inside co_await is destroyed twice by GCC 12: name it first.
    Work work = [key, secret](GCancellable* cancellable) {
        GError* error = nullptr;
        GList* items = searchUnlocking(key, cancellable, &error);
        if (error)
            return statusOnly(consume(error));
        if (!items)
            return statusOnly(Status::notFound);
        Status status = Status::ok;
        SecretValue* value = secret_value_new(secret.constData(), secret.size(), "text/plain");
        for (GList* item = items; item && status == Status::ok; item = item->next) {
            if (!secret_item_set_secret_sync(SECRET_ITEM(item->data), value, cancellable, &error))
                status = error ? consume(error) : Status::refused;
        }
        secret_value_unref(value);
        g_list_free_full(items, g_object_unref);
        return statusOnly(status);
    };
    const auto done = co_await run(std::move(work), m_bound);
    co_return done.status;
}

QCoro::Task<SecretStore::Status> LibsecretStore::add(Key key, QByteArray secret) {
    // A closure written inside co_await is destroyed twice by GCC 12: name it first.
    Work work = [key, secret](GCancellable* cancellable) {
        GError* error = nullptr;
        const QByteArray service = key.service.toUtf8();
        const QByteArray account = key.account.toUtf8();
        const bool stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Quorvane sign-in",
                                                       secret.constData(), cancellable, &error, "service",
                                                       service.constData(), "account", account.constData(), nullptr);
        if (error)
            return statusOnly(consume(error));
        // A dismissed unlock prompt ends without an error.
        return statusOnly(stored ? Status::ok : Status::refused);
    };
    const auto done = co_await run(std::move(work), m_bound);
    co_return done.status;
}

QCoro::Task<SecretStore::Status> LibsecretStore::remove(Key key) {
    // A closure written inside co_await is destroyed twice by GCC 12: name it first.
    Work work = [key](GCancellable* cancellable) {
        GError* error = nullptr;
        // Deleting by attributes alone passes over locked items and still reports success: find every
        // match, unlocking its collection first (which may ask the user), and delete them one by one.
        GList* items = searchUnlocking(key, cancellable, &error);
        if (error)
            return statusOnly(consume(error));
        if (!items)
            return statusOnly(Status::notFound);
        Status status = Status::ok;
        for (GList* item = items; item && status == Status::ok; item = item->next) {
            if (secret_item_get_locked(SECRET_ITEM(item->data)))
                status = Status::refused; // the unlock was dismissed: the item stays
            else if (!secret_item_delete_sync(SECRET_ITEM(item->data), cancellable, &error))
                status = error ? consume(error) : Status::refused;
        }
        g_list_free_full(items, g_object_unref);
        return statusOnly(status);
    };
    const auto done = co_await run(std::move(work), m_bound);
    co_return done.status;
}

#include "LibsecretStore.moc"
