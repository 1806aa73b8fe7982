#pragma once

#include "platform/UrlOpener.h"

// Opens addresses through the desktop's URL handling (the window uses it).
class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};
