#pragma once

class QUrl;

// Opens a web address in the user's default browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the system refused to open it.
    virtual bool openUrl(const QUrl& url) = 0;
};
