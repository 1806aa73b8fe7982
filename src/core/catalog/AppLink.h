#pragma once

#include <QString>
#include <QUrl>

// A link to an app's page, quorvane://app/<slug>, or to the updates screen, quorvane://updates, as a web page, a chat
// or a terminal hands it to the application. A link only names a page to show; nothing in it can ask for more.
namespace AppLink {
enum class Kind {
    // Not a link to a page (a sign-in redirect, another address).
    other,
    // The scheme and host of a page link without exactly one slug after them (nothing, an empty
    // one, more path parts), or with a user or port: it names no page.
    malformed,
    // A page link; `slug` is the path's one part, percent-decoded. A query or fragment is ignored.
    app,
    // quorvane://updates: the updates screen (what an update run's notification opens).
    updates,
};

struct Parsed {
    Kind kind = Kind::other;
    QString slug;
};

Parsed parse(const QUrl& url);
} // namespace AppLink
