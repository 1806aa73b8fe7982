/*
 * Passes manager creation on to Network; QML may call this from several threads at once.
 */
#include "NetworkFactory.h"

#include "net/Network.h"

#include <QNetworkAccessManager>

QNetworkAccessManager* NetworkFactory::create(QObject* parent) {
    return Network::createImageManager(parent);
}
