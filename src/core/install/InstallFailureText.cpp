/*
 * Turns install failures into text for the user and into fixed names that are not translated. An
 * error is first reduced to one effective cause; reason() words it as a fragment, which sentence()
 * sets into a full sentence with the app's name. Where there is no fragment, the error's own
 * message is shown instead. forJob() gathers these words for a failed job, whether it holds an
 * install error or a sign-in error, and gives a missing membership the same gate sentence in both
 * cases.
 */
#include "InstallFailureText.h"

#include "AppInstall.h"
#include "InstallGate.h"

#include <QCoreApplication>

namespace {
using Cause = AppInstallError::Cause;
using Kind = AppInstallError::Kind;

// The kinds and causes a named cause can stand for; the others keep the error's own message.
Cause effectiveCause(const AppInstallError& error) {
    // A named cause wins over the kind: an invalid archive whose cause is the signature is
    // reported as a signature problem.
    if (error.cause() != Cause::unspecified)
        return error.cause();
    // An archive without a cause of its own holds no usable app.
    if (error.kind() == Kind::invalidArchive)
        return Cause::notAnApp;
    return Cause::unspecified;
}
} // namespace

// Gives a fragment with no capital and no full stop, because sentence() puts it after a colon. An
// empty result means that there is no wording here, and callers must fall back to the error's
// message.
QString InstallFailureText::reason(const AppInstallError& error) {
    // There is no default label, so a compiler that checks enum switches can point out a cause
    // added later without a text.
    switch (effectiveCause(error)) {
    case Cause::unspecified:
        break;
    case Cause::signature:
        return QCoreApplication::translate("InstallFailureText", "its signature couldn’t be checked");
    case Cause::interrupted:
        return QCoreApplication::translate("InstallFailureText", "the download was interrupted");
    case Cause::unreachable:
        return QCoreApplication::translate("InstallFailureText", "the download couldn’t be reached");
    case Cause::serviceAway:
        return QCoreApplication::translate("InstallFailureText", "Quorvane’s service couldn’t be reached");
    case Cause::refused:
        //: %1 is the HTTP status the download's address answered with, as 403.
        return QCoreApplication::translate("InstallFailureText", "the service refused the download (%1)")
            .arg(error.httpStatus());
    case Cause::outsideApp:
        return QCoreApplication::translate("InstallFailureText", "the archive holds files outside the app");
    case Cause::unpackFailed:
        return QCoreApplication::translate("InstallFailureText", "the archive couldn’t be unpacked");
    case Cause::notAnApp:
        return QCoreApplication::translate("InstallFailureText", "the download holds no app");
    case Cause::olderVersion:
        return QCoreApplication::translate("InstallFailureText", "the download is older than the installed copy");
    case Cause::writeFailed:
        return QCoreApplication::translate("InstallFailureText", "its files couldn’t be written");
    }
    // An error without an effective cause gets here, and only these two kinds have a fragment of
    // their own.
    if (error.kind() == Kind::missingDownloadURL)
        return QCoreApplication::translate("InstallFailureText", "the service sent no download address");
    if (error.kind() == Kind::installFailed)
        return QCoreApplication::translate("InstallFailureText", "something went wrong on the way");
    // Kinds such as busy or notEnoughSpace end here, so their own message is shown.
    return {};
}

// For an app "Foo", an update and an unreachable download this gives "Foo wasn’t updated: the
// download couldn’t be reached." Update and install have separate whole templates, so each can be
// translated with its own word order. Both values are filled in by one arg() call, so a "%2"
// inside the app's name stays as it is.
QString InstallFailureText::sentence(const QString& appName, bool update, const AppInstallError& error) {
    const QString cause = reason(error);
    if (cause.isEmpty())
        return error.message();
    //: %1 is the app's name, %2 why, as "its signature couldn’t be checked".
    return (update ? QCoreApplication::translate("InstallFailureText", "%1 wasn’t updated: %2.")
                   : QCoreApplication::translate("InstallFailureText", "%1 wasn’t installed: %2."))
        .arg(appName, cause);
}

QString InstallFailureText::detail(const AppInstallError& error) {
    return error.message();
}

// The cause is named first and the kind only when there is none. An invalid archive without a
// cause is therefore called "notAnApp", as in the text shown to the user.
QString InstallFailureText::causeName(const AppInstallError& error) {
    switch (effectiveCause(error)) {
    case Cause::unspecified:
        break;
    case Cause::signature:
        return QStringLiteral("signature");
    case Cause::interrupted:
        return QStringLiteral("interrupted");
    case Cause::unreachable:
        return QStringLiteral("unreachable");
    case Cause::serviceAway:
        return QStringLiteral("serviceAway");
    case Cause::refused:
        return QStringLiteral("refused");
    case Cause::outsideApp:
        return QStringLiteral("outsideApp");
    case Cause::unpackFailed:
        return QStringLiteral("unpackFailed");
    case Cause::notAnApp:
        return QStringLiteral("notAnApp");
    case Cause::olderVersion:
        return QStringLiteral("olderVersion");
    case Cause::writeFailed:
        return QStringLiteral("writeFailed");
    }
    switch (error.kind()) {
    case Kind::comingSoon:
        return QStringLiteral("comingSoon");
    case Kind::installFailed:
        return QStringLiteral("installFailed");
    case Kind::launchFailed:
        return QStringLiteral("launchFailed");
    case Kind::notSignedIn:
        return QStringLiteral("notSignedIn");
    case Kind::unauthorized:
        return QStringLiteral("unauthorized");
    case Kind::noEntitlement:
        return QStringLiteral("noEntitlement");
    case Kind::missingDownloadURL:
        return QStringLiteral("missingDownloadURL");
    case Kind::invalidArchive:
        return QStringLiteral("invalidArchive");
    case Kind::cancelled:
        return QStringLiteral("cancelled");
    case Kind::notEnoughSpace:
        return QStringLiteral("notEnoughSpace");
    case Kind::busy:
        return QStringLiteral("busy");
    case Kind::otherPublisher:
        return QStringLiteral("otherPublisher");
    case Kind::otherApp:
        return QStringLiteral("otherApp");
    }
    // Reached only by a kind that has no case above.
    return {};
}

InstallFailureText::JobWords InstallFailureText::forJob(const AppInstallJob::Failure& failure, const QString& appName,
                                                        bool update) {
    JobWords words;
    // Shared by the two ways a missing membership can arrive, as an install error or inside a
    // sign-in error. It leaves `detail` unset.
    const auto membershipRequired = [&words] {
        words.membershipRequired = true;
        words.sentence = words.reason = InstallGate::sentence(InstallGate::Closed::locked);
        return words;
    };
    if (const auto* install = std::get_if<AppInstallError>(&failure)) {
        // Tested before any wording is made, since the gate's sentence replaces both the sentence
        // and the reason.
        if (install->kind() == Kind::noEntitlement)
            return membershipRequired();
        const QString cause = reason(*install);
        words.sentence = sentence(appName, update, *install);
        words.reason = cause.isEmpty() ? install->message() : cause;
        // The detail is added only when a fragment took the place of the message; otherwise the
        // reason already is that message and would appear twice.
        if (!cause.isEmpty())
            words.detail = detail(*install);
        return words;
    }
    // std::get throws if the failure holds neither of the two types, so a further alternative
    // needs its own branch before this line.
    const AuthError& auth = std::get<AuthError>(failure);
    if (const auto* oauth = auth.as<OAuthClientError>()) {
        // An OAuth error may carry a refusal by the service. When one is recognised, its message
        // serves as sentence and reason alike, without the app's name; when not, the error is
        // worded like other sign-in errors below.
        const std::optional<AppInstallError> refusal =
            AppInstaller::serviceRefusal(*oauth, AppInstaller::RefusalWords::messageOnly);
        if (refusal && refusal->kind() == Kind::noEntitlement)
            return membershipRequired();
        if (refusal) {
            words.sentence = words.reason = refusal->message();
            return words;
        }
    }
    // The reason keeps the description as it came, while couldNot() trims it and closes the
    // sentence.
    words.reason = auth.description();
    words.sentence = couldNot(appName, update, words.reason);
    return words;
}

QString InstallFailureText::couldNot(const QString& appName, bool update, const QString& reason) {
    //: %1 is the app's name, %2 what went wrong, as "Connection refused".
    QString text = (update ? QCoreApplication::translate("InstallFailureText", "Couldn’t update %1: %2")
                           : QCoreApplication::translate("InstallFailureText", "Couldn’t install %1: %2"))
                       .arg(appName, reason.trimmed());
    // "Connection refused" gets a full stop, while a reason that already ends in one of these four
    // marks is left alone. The trimming above matters here, as a trailing line break would hide
    // the mark and a second one would be added.
    if (!text.endsWith(u'.') && !text.endsWith(u'…') && !text.endsWith(u'!') && !text.endsWith(u'?'))
        text += u'.';
    return text;
}
