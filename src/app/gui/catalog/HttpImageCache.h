#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Whether the shared response cache holds a body for an address, asked without network traffic,
// so that a view only falls back to the cached image when there is one; and when images that
// failed to load should be asked for again.
class HttpImageCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int retryRound READ retryRound NOTIFY retryRoundChanged)

public:
    using QObject::QObject;

    Q_INVOKABLE bool contains(const QUrl& url) const;
    // Counts the moments to load failed images again: the service answered again, a new shelf.
    int retryRound() const { return m_retryRound; }
    void retryFailed();

Q_SIGNALS:
    void retryRoundChanged();

private:
    int m_retryRound = 0;
};
