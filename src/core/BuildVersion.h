#pragma once

#include <QString>

// Build versions of the update feed ("118", "2.4.1", "3-beta"): compared part by part, numbers as
// numbers, other parts as text; a missing part counts as 0.
namespace BuildVersion {
// Negative, zero or positive as `a` is older than, the same as or newer than `b`.
int compare(const QString& a, const QString& b);
} // namespace BuildVersion
