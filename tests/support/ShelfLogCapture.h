/*
 * Replaces Qt's process-wide message handler for the object's lifetime, keeping the texts of one
 * category and dropping other messages.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

// The "[Shelf] " lines written while it exists.
class ShelfLogCapture {
public:
    ShelfLogCapture() {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (qstrcmp(context.category, "quorvane.shelf") == 0)
                s_lines.append(text);
        });
    }
    ~ShelfLogCapture() { qInstallMessageHandler(m_previous); }
    ShelfLogCapture(const ShelfLogCapture&) = delete;
    ShelfLogCapture& operator=(const ShelfLogCapture&) = delete;

    const QStringList& lines() const { return s_lines; }

private:
    // Static because a handler is a plain function pointer, so its lambda can capture nothing; a
    // nested capture would clear these lines too.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};
