#include "NetworkFactory.h"

#include "platform/Network.h"

#include <QNetworkAccessManager>

QNetworkAccessManager* NetworkFactory::create(QObject* parent) {
    return Network::createImageManager(parent);
}
