#pragma once

#include "AppInstallError.h"
#include "MinisignPublicKey.h"

#include <QList>
#include <QString>

#include <optional>

// Binds an installed app to its publisher and to its shelf app. A trusted key may sign any app,
// so without this one publisher's archive could hold another's bundle name and replace that app.
// The publisher is the key that signed the installed copy's list of files: an update or a new
// app that puts a bundle of the same name in its place must be signed by that same key. The shelf
// app is the slug whose installation put the copy there, recorded beside the kept versions
// ($XDG_DATA_HOME/Quorvane/Publishers/<install folder>/<Bundle>.app): while the copy is installed,
// no other slug may install a bundle of that name. An installed copy without any signature (not
// put there by this client) binds nothing.
namespace PublisherBinding {
// Whether the checked bundle at `bundlePath`, installed as `slug`, may take the place of the copy
// of the same name in `root`; the error when not. Blocking: it reads the installed copy.
std::optional<AppInstallError> check(const QString& bundlePath, const QString& slug, const QString& root,
                                     const QList<MinisignPublicKey>& keys);
// Notes that `slug` installed the bundle `bundleName` ("Vault Keeper.app") into `root`.
void record(const QString& bundleName, const QString& slug, const QString& root);
// The slug that installed `bundleName` into `root`, when known.
std::optional<QString> recordedSlug(const QString& bundleName, const QString& root);
} // namespace PublisherBinding
