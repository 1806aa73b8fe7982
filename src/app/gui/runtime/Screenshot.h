#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWindow;

// Renders the window once its content has settled (no new frame for a short while, or a bound),
// writes the picture and reports the outcome.
class Screenshot : public QObject {
    Q_OBJECT

public:
    Screenshot(QQuickWindow* window, QString path, QObject* parent = nullptr);

Q_SIGNALS:
    void finished(bool saved, const QString& message);

private:
    void capture();

    QPointer<QQuickWindow> m_window;
    QString m_path;
    QTimer m_quiet;
    QTimer m_deadline;
    bool m_done = false;
};
