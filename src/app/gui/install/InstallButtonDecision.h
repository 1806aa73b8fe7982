#pragma once

#include "auth/AuthSession.h"
#include "auth/EntitlementCatalogItem.h"
#include "install/AppInstallJob.h"
#include "theme/Color.h"

#include <QString>

#include <optional>

// What an install button shows and what a click on it does, from the sign-in state, the app's
// entitlement item and its installed state.
namespace InstallButtonDecision {
enum class Appearance { shelf, filled };

struct Inputs {
    Appearance appearance = Appearance::shelf;
    bool compact = false;
    AuthSession::PhaseKind phase = AuthSession::PhaseKind::loading;
    std::optional<EntitlementCatalogItem> item;
    bool installed = false;
    bool needsUpdate = false;
    bool busy = false;
};

struct Look {
    QString title;
    QString symbol;
    bool disabled = false;
    // 0.55 when disabled and not busy (a busy button is not dimmed).
    double opacity = 1.0;
    Rgba labelColor;
    Rgba background;
    // The shelf capsule's minimum width; 0 for none.
    int minimumWidth = 0;
};

Look look(const Inputs& inputs);

enum class Click { open, comingSoon, signInHint, membershipRequired, install };
Click click(const Inputs& inputs);

// "Finish sign-in in the browser, then tap Update" / "… Install".
QString signInHint(bool needsUpdate);
QString comingSoonStatus();
QString membershipRequired();
QString installedStatus(bool wasUpdate);
// The toast of a failure where the button has no status line: "Couldn’t install Focus Flow: …".
QString failureToast(const QString& appName, bool wasUpdate, const QString& reason);
QString openedStatus();
QString cancelledStatus();
// The texts that clear themselves after a few seconds.
bool clearsItself(const QString& status);

// Orange for failures and for what the user has to do, else the secondary text colour.
Rgba statusColor(const QString& status);

// What a failed token request says.
QString mapOAuthStatus(const OAuthClientError& error);

// How a failed installation ends on the button: the membership message or a status text.
struct FailureOutcome {
    bool membershipRequired = false;
    QString status;
    // The cause alone, for a sentence that names the app ("Connection refused").
    QString reason;
};
FailureOutcome failureOutcome(const AppInstallJob::Failure& failure);
} // namespace InstallButtonDecision
