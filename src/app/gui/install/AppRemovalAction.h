#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ToastCenter;

// "Remove" of an installed app's context menu: the question ("Remove Focus Flow?", "Move to
// Trash" or "Cancel"), the move to the trash off the main thread, and, when the trash cannot take
// the app, a second question before it is deleted for good. The outcome is a toast. One per window;
// the window's rows and cards reach it through the window's context.
class AppRemovalAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
    Q_PROPERTY(Stage stage READ stage NOTIFY changed)
    Q_PROPERTY(bool asking READ asking NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)

public:
    // Capitalised for QML, which reads enumeration keys only when they start with a capital.
    enum class Stage {
        Idle,
        ConfirmTrash,  // "Remove <Name>?"
        Removing,      // confirmed; the files are moving
        ConfirmDelete, // the trash could not take it: "Delete <Name> permanently?"
    };
    Q_ENUM(Stage)

    // Without `toast`, the outcome is only signalled.
    explicit AppRemovalAction(ToastCenter* toast, QObject* parent = nullptr);

    Stage stage() const { return m_stage; }
    bool asking() const { return m_stage != Stage::Idle; }
    const QString& appName() const { return m_appName; }
    QString title() const;
    QString message() const;
    QString confirmTitle() const;

    // Asks about removing `appName`; ignored while another removal is asked about or runs.
    Q_INVOKABLE void ask(const QString& appName);
    // The sheet's first button.
    Q_INVOKABLE void confirm();
    // "Cancel" or Escape; nothing is removed. Ignored while the files are moving.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    // The removal ended, with what the toast said.
    void finished(const QString& message);

private:
    QCoro::Task<> remove(QString appName, bool permanently);
    void setStage(Stage stage);
    void end(const QString& message);

    ToastCenter* m_toast;
    Stage m_stage = Stage::Idle;
    QString m_appName;
    QString m_trashProblem;
    QString m_keptVersion; // of the app asked about, when an update kept one
};
