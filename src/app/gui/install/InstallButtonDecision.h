#pragma once

#include "auth/AuthSession.h"
#include "auth/EntitlementCatalogItem.h"
#include "install/AppInstallJob.h"

#include <QString>

#include <optional>

// What an install button shows and what a click on it does, from the sign-in state, the app's
// entitlement item and its installed state. How it looks is the view's.
namespace InstallButtonDecision {
struct Inputs {
    // The update rows' filled button, else the shelf's capsule.
    bool filled = false;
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
    // The app cannot be had yet, whatever the title says.
    bool comingSoon = false;
};

Look look(const Inputs& inputs);

enum class Click { open, comingSoon, signInHint, membershipRequired, install };
Click click(const Inputs& inputs);

// "Finish sign-in in the browser, then click Update" / "… Install".
QString signInHint(bool needsUpdate);
QString comingSoonStatus();
QString membershipRequired();
QString installedStatus(bool wasUpdate);
// The toast of a failure where the button has no status line: "Couldn’t install Focus Flow: …".
QString failureToast(const QString& appName, bool wasUpdate, const QString& reason);
QString openedStatus();
QString cancelledStatus();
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

// Whether a failed installation's status asks for attention: the app cannot be had as things are
// (coming soon, no membership), the person has to sign in (again), or the installation itself broke.
// Other failures (disk space, a busy app, a broken download, the sign-in flow's own errors) are
// plain status.
bool failureNeedsAttention(const AppInstallJob::Failure& failure);
} // namespace InstallButtonDecision
