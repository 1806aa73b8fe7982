#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The desktop's secure credential store, holding one secret per (service, account). Every call
// is bounded in time: a store that does not answer counts as refused.
class SecretStore {
public:
    enum class Status {
        ok,
        notFound,    // no item with this service and account
        unavailable, // no store answers on this session
        refused,     // the store is locked and stayed locked, or refused access
        duplicate,   // an item with this identity already exists
        failed,      // anything else
    };

    struct Key {
        QString service;
        QString account;
    };

    struct Lookup {
        Status status = Status::failed;
        std::optional<QByteArray> secret; // set with ok
    };

    virtual ~SecretStore() = default;

    virtual QCoro::Task<Lookup> lookup(Key key) = 0;
    // Replaces the secret of the existing item; notFound when there is none.
    virtual QCoro::Task<Status> update(Key key, QByteArray secret) = 0;
    virtual QCoro::Task<Status> add(Key key, QByteArray secret) = 0;
    // notFound when there was nothing to remove.
    virtual QCoro::Task<Status> remove(Key key) = 0;
};
