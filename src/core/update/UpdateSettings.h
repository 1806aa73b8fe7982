#pragma once

#include <QString>
#include <QUrl>

// Where the client's updates come from: build settings that QUORVANE_UPDATE_FEED_URL and
// QUORVANE_UPDATE_KEY override. Never taken from the service at run time.
namespace UpdateSettings {
QUrl feedURL();
// The minisign public key line the downloads are signed with; empty when none is configured.
QString publicKeyLine();
// https, or http on a loopback host only: for the feed and for the downloads it points at.
bool isAllowedFeedURL(const QUrl& url);
} // namespace UpdateSettings
