#pragma once

#include <QLoggingCategory>

// The catalog's few diagnostic lines ("[Shelf] …"), to the journal or stderr.
Q_DECLARE_LOGGING_CATEGORY(lcShelf)
