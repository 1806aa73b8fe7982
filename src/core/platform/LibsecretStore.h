#pragma once

#include "SecretStore.h"

#include <chrono>

// The desktop's Secret Service through libsecret. Items carry the
// attributes service and account and are matched by them alone. Each call runs off the main
// thread and is given up after `bound`: a locked store whose prompt nobody can see must not hang
// the client.
class LibsecretStore : public SecretStore {
public:
    explicit LibsecretStore(std::chrono::milliseconds bound = std::chrono::seconds(30))
        : m_bound(bound) {}

    QCoro::Task<Lookup> lookup(Key key) override;
    QCoro::Task<Status> update(Key key, QByteArray secret) override;
    QCoro::Task<Status> add(Key key, QByteArray secret) override;
    QCoro::Task<Status> remove(Key key) override;

private:
    std::chrono::milliseconds m_bound;
};
