#pragma once

#include <QString>

// The words of the client's own update, one set for every place that tells of it: the new-version
// prompt, the updater's window, the notification row and the desktop notification.
namespace ClientUpdateTexts {
// "Quorvane 2.4 (118) is available"
QString title(const QString& availableLabel);
// Under the title in the prompt and the window, for a copy that installs its own updates.
QString installQuestion(const QString& currentVersion);
// Under the title for a copy that is updated some other way: the running version, then `how`.
QString updatedElsewhere(const QString& currentVersion, const QString& how);
// The notification row's and the desktop notification's text: a click opens the prompt.
QString announcement();
// The desktop notification's action, which opens the prompt.
QString showAction();
} // namespace ClientUpdateTexts
