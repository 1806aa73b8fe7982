#include "InstallButtonDecision.h"

#include "theme/ShelfTheme.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace InstallButtonDecision {
namespace {
constexpr Rgba shelfBlue{0, 0.48, 1.0, 1};
constexpr Rgba shelfGrey{0.9, 0.9, 0.9, 1};
constexpr Rgba white{1, 1, 1, 1};
// The platform's orange at 0.95.
constexpr Rgba orange{1.0, 0.584, 0.0, 0.95};

bool isComingSoon(const Inputs& inputs) {
    return inputs.item && inputs.item->comingSoon;
}

bool isSignedIn(const Inputs& inputs) {
    return inputs.phase == AuthSession::PhaseKind::signedIn;
}
} // namespace

Look look(const Inputs& inputs) {
    const bool comingSoon = isComingSoon(inputs);
    const bool shelf = inputs.appearance == Appearance::shelf;
    Look look;
    if (inputs.installed && inputs.needsUpdate) {
        look.title = QStringLiteral("Update");
        look.symbol = QStringLiteral("arrow.triangle.2.circlepath");
    } else if (inputs.installed) {
        look.title = QStringLiteral("Open");
        look.symbol = QStringLiteral("arrow.up.forward.app.fill");
    } else if (comingSoon) {
        look.title = QStringLiteral("Coming soon");
        look.symbol = QStringLiteral("clock.fill");
    } else if (!isSignedIn(inputs)) {
        look.title = QStringLiteral("Sign In");
        look.symbol = QStringLiteral("person.crop.circle");
    } else {
        look.title = shelf ? QStringLiteral("Get") : QStringLiteral("Install");
        look.symbol = QStringLiteral("arrow.down.circle.fill");
    }
    // The symbol stays; a busy button shows a spinner instead of its label.
    if (inputs.busy)
        look.title = QStringLiteral("…");
    look.disabled = inputs.busy || comingSoon;
    look.opacity = look.disabled && !inputs.busy ? 0.55 : 1.0;
    if (shelf) {
        look.labelColor = comingSoon ? ShelfTheme::secondaryText : shelfBlue;
        look.background = shelfGrey;
        look.minimumWidth = comingSoon ? 108 : inputs.needsUpdate ? 86 : 70;
    } else {
        look.labelColor = white;
        look.background = comingSoon ? ShelfTheme::surfaceElevated : ShelfTheme::accentDeep;
    }
    return look;
}

Click click(const Inputs& inputs) {
    if (inputs.installed && !inputs.needsUpdate)
        return Click::open;
    if (isComingSoon(inputs))
        return Click::comingSoon;
    if (!isSignedIn(inputs))
        return Click::signInHint;
    if (inputs.item && !inputs.item->unlocked)
        return Click::membershipRequired;
    return Click::install;
}

QString signInHint(bool needsUpdate) {
    return QStringLiteral("Finish sign-in in the browser, then tap ") +
           (needsUpdate ? QStringLiteral("Update") : QStringLiteral("Install"));
}

QString comingSoonStatus() {
    return QStringLiteral("Coming soon — not available to download yet");
}

QString membershipRequired() {
    return QStringLiteral("Purchase a subscription to download apps.");
}

QString installedStatus(bool wasUpdate) {
    return wasUpdate ? QStringLiteral("Updated") : QStringLiteral("Ready — tap Open");
}

QString failureToast(const QString& appName, bool wasUpdate, const QString& reason) {
    QString text = (wasUpdate ? QStringLiteral("Couldn’t update %1: %2") : QStringLiteral("Couldn’t install %1: %2"))
                       .arg(appName, reason.trimmed());
    if (!text.endsWith(u'.') && !text.endsWith(u'…') && !text.endsWith(u'!') && !text.endsWith(u'?'))
        text += u'.';
    return text;
}

QString openedStatus() {
    return QStringLiteral("Opened");
}

QString cancelledStatus() {
    return QStringLiteral("Installation cancelled");
}

bool clearsItself(const QString& status) {
    return status == installedStatus(false) || status == installedStatus(true) || status == openedStatus() ||
           status == cancelledStatus();
}

Rgba statusColor(const QString& status) {
    static const QStringList keywords{QStringLiteral("fail"),         QStringLiteral("required"),
                                      QStringLiteral("expired"),      QStringLiteral("sign in"),
                                      QStringLiteral("coming soon"),  QStringLiteral("entitlement"),
                                      QStringLiteral("subscription"), QStringLiteral("purchase")};
    for (const QString& keyword : keywords) {
        if (status.contains(keyword, Qt::CaseInsensitive))
            return orange;
    }
    return ShelfTheme::secondaryText;
}

QString mapOAuthStatus(const OAuthClientError& error) {
    if (error.code == OAuthClientError::Code::httpStatus) {
        switch (error.status) {
        case 409: {
            const QJsonDocument body = QJsonDocument::fromJson(error.body.toUtf8());
            const QJsonValue message = body.object().value(QStringLiteral("message"));
            return body.isObject() && message.isString() ? message.toString()
                                                         : QStringLiteral("This app is coming soon.");
        }
        case 403:
            return membershipRequired();
        case 401:
            return QStringLiteral("Session expired. Sign in again.");
        default:
            break;
        }
    }
    return error.description();
}

FailureOutcome failureOutcome(const AppInstallJob::Failure& failure) {
    if (const auto* install = std::get_if<AppInstallError>(&failure)) {
        if (install->kind() == AppInstallError::Kind::noEntitlement)
            return {true, membershipRequired(), membershipRequired()};
        const bool detailed = install->kind() == AppInstallError::Kind::installFailed && install->payload();
        return {false, install->message(), detailed ? *install->payload() : install->message()};
    }
    const AuthError& auth = std::get<AuthError>(failure);
    if (const auto* oauth = auth.as<OAuthClientError>()) {
        if (oauth->code == OAuthClientError::Code::httpStatus && oauth->status == 403)
            return {true, membershipRequired(), membershipRequired()};
        const QString status = mapOAuthStatus(*oauth);
        return {false, status, status};
    }
    return {false, auth.description(), auth.description()};
}
} // namespace InstallButtonDecision
