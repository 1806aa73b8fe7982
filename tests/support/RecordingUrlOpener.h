#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

// Plays the system's browser opener: remembers what it was asked to open, and can refuse.
class RecordingUrlOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    bool refuse = false;

    bool openUrl(const QUrl& url) override {
        if (refuse)
            return false;
        opened.append(url);
        return true;
    }
};
