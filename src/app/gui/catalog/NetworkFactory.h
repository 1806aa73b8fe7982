#pragma once

#include <QQmlNetworkAccessManagerFactory>

// Gives the QML engine's network access (one manager per loader thread) the shared response cache.
class NetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
