/*
 * Holds the version the updater reported and decides whether the new-version prompt is up. The two
 * version setters only store and notify; the prompt changes when presentPromptIfNeeded() compares
 * the update's key with the one kept in QSettings. Putting the prompt off writes that key, so the
 * choice outlasts a restart.
 */
#include "ClientUpdateManager.h"

#include "ClientUpdateTexts.h"
#include "ClientVersion.h"

#include <QSettings>

namespace {
const QString emDash = QStringLiteral("—");
} // namespace

ClientUpdateManager::ClientUpdateManager(QObject* parent)
    : QObject(parent) {}

// Display and build version are set one after the other, so between the two calls the key can mix
// a new half with an old one; call presentPromptIfNeeded() after both.
void ClientUpdateManager::setAvailableDisplayVersion(const std::optional<QString>& version) {
    if (m_availableDisplayVersion == version)
        return;
    m_availableDisplayVersion = version;
    Q_EMIT availableVersionsChanged();
}

void ClientUpdateManager::setAvailableBuildVersion(const std::optional<QString>& version) {
    if (m_availableBuildVersion == version)
        return;
    m_availableBuildVersion = version;
    Q_EMIT availableVersionsChanged();
}

void ClientUpdateManager::setPromptPresented(bool presented) {
    if (m_isPromptPresented == presented)
        return;
    m_isPromptPresented = presented;
    Q_EMIT isPromptPresentedChanged();
}

QString ClientUpdateManager::currentDisplayVersion() const {
    const QString version = ClientVersion::display();
    return version.isEmpty() ? emDash : version;
}

QString ClientUpdateManager::availableVersionLabel() const {
    QString label = m_availableDisplayVersion.value_or(emDash);
    if (m_availableBuildVersion && !m_availableBuildVersion->isEmpty())
        label += QStringLiteral(" (%1)").arg(*m_availableBuildVersion);
    return label;
}

void ClientUpdateManager::setHowUpdated(const QString& how) {
    if (how == m_howUpdated)
        return;
    m_howUpdated = how;
    Q_EMIT howUpdatedChanged();
}

QString ClientUpdateManager::offerTitle() const {
    return ClientUpdateTexts::title(availableVersionLabel());
}

QString ClientUpdateManager::offerMessage() const {
    return selfInstalls() ? ClientUpdateTexts::installQuestion(currentDisplayVersion())
                          : ClientUpdateTexts::updatedElsewhere(currentDisplayVersion(), m_howUpdated);
}

std::optional<QString> ClientUpdateManager::availableUpdateKey() const {
    if (!hasAvailableUpdate())
        return std::nullopt;
    // A missing half becomes empty text, so build 118 without a display version gives "#118".
    return m_availableDisplayVersion.value_or(QString()) + u'#' + m_availableBuildVersion.value_or(QString());
}

void ClientUpdateManager::presentPromptIfNeeded() {
    const auto key = availableUpdateKey();
    if (!key) {
        setPromptPresented(false);
        return;
    }
    const QVariant dismissed = QSettings().value(QString::fromUtf16(dismissedPromptVersionKey));
    // Only the last key put off is stored: after "2.4#118" is dismissed, an update with the key
    // "2.5#120" brings the prompt up again.
    setPromptPresented(!(dismissed.isValid() && dismissed.toString() == *key));
}

void ClientUpdateManager::dismissPromptForNow() {
    if (const auto key = availableUpdateKey()) {
        QSettings defaults;
        defaults.setValue(QString::fromUtf16(dismissedPromptVersionKey), *key);
        // Written out at once, so the choice is not lost if the program ends abruptly.
        defaults.sync();
    }
    setPromptPresented(false);
}
