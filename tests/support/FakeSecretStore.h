#pragma once

#include "platform/SecretStore.h"

#include <QList>

#include <functional>
#include <optional>

// An in-memory secret store whose answers a test can force, for the paths a real Secret Service
// will not take on demand (a duplicate, a refusal). Records every call by name.
class FakeSecretStore : public SecretStore {
public:
    std::optional<QByteArray> item;
    // Forced answers; ok means "behave normally".
    Status lookupStatus = Status::ok;
    Status updateStatus = Status::ok;
    QList<Status> addStatuses; // taken one per add, in order
    Status removeStatus = Status::ok;
    QStringList calls;
    // Runs when remove() is called, before it answers.
    std::function<void()> onRemove;

    QCoro::Task<Lookup> lookup(Key key) override {
        calls.append(QStringLiteral("lookup ") + key.service + u' ' + key.account);
        if (lookupStatus != Status::ok)
            co_return Lookup{lookupStatus, std::nullopt};
        if (!item)
            co_return Lookup{Status::notFound, std::nullopt};
        co_return Lookup{Status::ok, item};
    }
    QCoro::Task<Status> update(Key, QByteArray secret) override {
        calls.append(QStringLiteral("update"));
        if (updateStatus != Status::ok)
            co_return updateStatus;
        if (!item)
            co_return Status::notFound;
        item = secret;
        co_return Status::ok;
    }
    QCoro::Task<Status> add(Key, QByteArray secret) override {
        calls.append(QStringLiteral("add"));
        const Status status = addStatuses.isEmpty() ? Status::ok : addStatuses.takeFirst();
        if (status == Status::ok)
            item = secret;
        co_return status;
    }
    QCoro::Task<Status> remove(Key) override {
        calls.append(QStringLiteral("remove"));
        if (onRemove)
            onRemove();
        if (removeStatus != Status::ok)
            co_return removeStatus;
        const bool had = item.has_value();
        item.reset();
        co_return had ? Status::ok : Status::notFound;
    }
};
