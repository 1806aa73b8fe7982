#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The QML engine's network access (one manager per loader thread): the shared response cache and
// the image rule of Network::createImageManager, bounded in size and time, for every image the window
// loads.
class NetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
