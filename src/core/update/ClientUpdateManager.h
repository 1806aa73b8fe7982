#pragma once

#include <QObject>
#include <QString>

#include <optional>

// What the rest of the client knows about its own update: which newer version the updater
// reported, and whether the new-version prompt is up. Setters notify only on a change.
class ClientUpdateManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPromptPresented READ isPromptPresented WRITE setPromptPresented NOTIFY isPromptPresentedChanged)
    Q_PROPERTY(QString offerTitle READ offerTitle NOTIFY availableVersionsChanged)
    Q_PROPERTY(QString offerMessage READ offerMessage NOTIFY howUpdatedChanged)
    Q_PROPERTY(bool selfInstalls READ selfInstalls NOTIFY howUpdatedChanged)

public:
    static constexpr char16_t dismissedPromptVersionKey[] = u"clientUpdate.dismissedPromptVersion";

    explicit ClientUpdateManager(QObject* parent = nullptr);

    const std::optional<QString>& availableDisplayVersion() const { return m_availableDisplayVersion; }
    const std::optional<QString>& availableBuildVersion() const { return m_availableBuildVersion; }
    void setAvailableDisplayVersion(const std::optional<QString>& version);
    void setAvailableBuildVersion(const std::optional<QString>& version);
    bool hasAvailableUpdate() const { return m_availableDisplayVersion || m_availableBuildVersion; }

    bool isPromptPresented() const { return m_isPromptPresented; }
    void setPromptPresented(bool presented);

    // The running client's display version, or "—".
    QString currentDisplayVersion() const;
    // "2.4 (118)", "— (118)" or "2.4".
    QString availableVersionLabel() const;
    // "2.4#118"; nothing when no update is known. Identifies one update for the put-off memory.
    std::optional<QString> availableUpdateKey() const;

    // How this copy is updated when it cannot install its own updates (by the system's package
    // manager); empty, the default, when it can.
    void setHowUpdated(const QString& how);
    bool selfInstalls() const { return m_howUpdated.isEmpty(); }
    // The prompt's words, the same as the updater's window: "Quorvane 2.4 (118) is available", then
    // the running version with the question to install, or how this copy is updated instead.
    QString offerTitle() const;
    QString offerMessage() const;

    // Shows the prompt unless this very update was put off.
    Q_INVOKABLE void presentPromptIfNeeded();
    // The prompt's "Cancel": remembers this update as put off and hides the prompt.
    Q_INVOKABLE void dismissPromptForNow();

Q_SIGNALS:
    void availableVersionsChanged();
    void isPromptPresentedChanged();
    void howUpdatedChanged();

private:
    QString availableDisplayVersionText() const { return m_availableDisplayVersion.value_or(QString()); }
    QString availableBuildVersionText() const { return m_availableBuildVersion.value_or(QString()); }

    std::optional<QString> m_availableDisplayVersion;
    std::optional<QString> m_availableBuildVersion;
    bool m_isPromptPresented = false;
    QString m_howUpdated;
};
