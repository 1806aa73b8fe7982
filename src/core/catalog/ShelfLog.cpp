#include "ShelfLog.h"

#include "TerminalText.h"

#include <mutex>

Q_LOGGING_CATEGORY(lcShelf, "quorvane.shelf")

namespace {
QtMessageHandler previousHandler = nullptr;

void writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && qstrcmp(context.category, lcShelf().categoryName()) == 0) {
        // "default" is the category that the message format leaves out. The lines quote the
        // service's words, which must not reach a terminal raw.
        const QMessageLogContext plain(context.file, context.line, context.function, "default");
        previousHandler(type, plain, TerminalText::plain(message));
        return;
    }
    previousHandler(type, context, message);
}
} // namespace

void ShelfLog::installPlainLines() {
    static std::once_flag once;
    std::call_once(once, [] { previousHandler = qInstallMessageHandler(writeMessage); });
}
