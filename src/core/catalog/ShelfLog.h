#pragma once

#include <QLoggingCategory>

// The catalog's few diagnostic lines ("[Shelf] …"), to the journal or stderr.
Q_DECLARE_LOGGING_CATEGORY(lcShelf)

namespace ShelfLog {
// Makes the lines of lcShelf appear exactly as written, without the category's name that Qt puts
// in front of every other category's lines. Messages of other categories pass on unchanged to the
// handler that was installed before. Called once at start; later calls do nothing.
void installPlainLines();
} // namespace ShelfLog
