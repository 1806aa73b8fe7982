#include "ShelfLog.h"

Q_LOGGING_CATEGORY(lcShelf, "quorvane.shelf")
