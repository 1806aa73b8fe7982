#pragma once

#include "auth/AuthSession.h"
#include "auth/EntitlementCatalogItem.h"
#include "install/AppInstallJob.h"

#include <QString>

#include <optional>

// What an install button shows and what a click on it does, from the sign-in state, the app's
// entitlement item (through the install gate) and its installed state. How it looks is the view's;
// what a failure says is the installation's own (InstallFailureText).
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
    // The button's last installation failed and nothing has been pressed since.
    bool failed = false;
};

struct Look {
    QString title;
    QString symbol;
    bool disabled = false;
    // The app cannot be had yet, whatever the title says.
    bool comingSoon = false;
    // The member's membership does not include the app: "Join" leads to the membership page.
    bool locked = false;
};

Look look(const Inputs& inputs);

enum class Click { open, comingSoon, signInHint, join, install, nothing };
Click click(const Inputs& inputs);

// "Finish sign-in in the browser, then click Update" / "… Install".
QString signInHint(bool needsUpdate);
QString installedStatus(bool wasUpdate);
QString openedStatus();
QString cancelledStatus();

// Whether a failed installation's status asks for attention: the app cannot be had as things are
// (coming soon, no membership), the person has to sign in (again), or the installation itself broke.
// Other failures (disk space, a busy app, a broken download, the sign-in flow's own errors) are
// plain status.
bool failureNeedsAttention(const AppInstallJob::Failure& failure);
} // namespace InstallButtonDecision
