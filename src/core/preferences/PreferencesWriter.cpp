#include "PreferencesWriter.h"

#include <utility>

PreferencesWriter::PreferencesWriter()
    : m_thread([this](const std::stop_token& stop) { run(stop); }) {}

PreferencesWriter::~PreferencesWriter() {
    // Whatever is still queued is written before the thread ends.
    m_thread.request_stop();
    m_thread.join();
}

void PreferencesWriter::write(const QString& key, std::optional<QVariant> value) {
    {
        const std::lock_guard lock(m_mutex);
        m_queued[key] = std::move(value); // insert() would copy: it takes no rvalue
        ++m_given;
    }
    m_handedOver.notify_one();
}

const std::optional<QVariant>* PreferencesWriter::find(const QString& key) const {
    if (const auto queued = m_queued.constFind(key); queued != m_queued.cend())
        return &*queued;
    if (const auto applying = m_applying.constFind(key); applying != m_applying.cend())
        return &*applying;
    return nullptr;
}

QVariant PreferencesWriter::value(const QSettings& store, const QString& key) const {
    {
        const std::lock_guard lock(m_mutex);
        if (const std::optional<QVariant>* pending = find(key))
            return pending->value_or(QVariant());
    }
    return store.value(key);
}

void PreferencesWriter::waitForWrites() {
    std::unique_lock lock(m_mutex);
    const std::uint64_t given = m_given;
    m_durable.wait(lock, [this, given] { return m_onDisk >= given; });
}

void PreferencesWriter::run(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Stopped with nothing queued: done. Stopped with writes queued: they go first.
        if (!m_handedOver.wait(lock, stop, [this] { return !m_queued.isEmpty(); }))
            return;
        m_applying = std::exchange(m_queued, {});
        const std::uint64_t given = m_given;
        lock.unlock();
        {
            // The store's instances in this process share one view of the file: once set here, the
            // values read back everywhere, and the queue need not answer for them.
            QSettings settings;
            for (auto entry = m_applying.cbegin(); entry != m_applying.cend(); ++entry) {
                if (entry.value())
                    settings.setValue(entry.key(), *entry.value());
                else
                    settings.remove(entry.key());
            }
            lock.lock();
            m_applying.clear();
            lock.unlock();
            settings.sync();
        }
        lock.lock();
        m_onDisk = given;
        m_durable.notify_all();
    }
}
