#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Whether the shared response cache holds a body for an address, asked without network traffic,
// so that a view only falls back to the cached image when there is one.
class HttpImageCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool contains(const QUrl& url) const;
};
