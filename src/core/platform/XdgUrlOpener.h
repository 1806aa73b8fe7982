#pragma once

#include "UrlOpener.h"

// Opens addresses with xdg-open, without the GUI libraries (the command line uses it).
class XdgUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};
