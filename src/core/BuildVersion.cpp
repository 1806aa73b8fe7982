/*
 * Splits both versions into parts and lets the first unequal pair decide, reduced to -1, 0 or 1.
 */
#include "BuildVersion.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
QStringList parts(const QString& version) {
    static const QRegularExpression separators(QStringLiteral("[.\\-+_ ]"));
    // Empty parts are dropped, so "1..2" equals "1.2".
    return version.trimmed().split(separators, Qt::SkipEmptyParts);
}

int comparePart(const QString& a, const QString& b) {
    bool aIsNumber = false;
    bool bIsNumber = false;
    const qulonglong aNumber = a.toULongLong(&aIsNumber);
    const qulonglong bNumber = b.toULongLong(&bIsNumber);
    if (aIsNumber && bIsNumber)
        return aNumber < bNumber ? -1 : (aNumber > bNumber ? 1 : 0);
    // A number is newer than a word in the same place: "1.0" is newer than "1.beta".
    if (aIsNumber != bIsNumber)
        return aIsNumber ? 1 : -1;
    // Two words compare by character code, case included: "Beta" sorts before "alpha".
    return a.compare(b);
}
} // namespace

int BuildVersion::compare(const QString& a, const QString& b) {
    const QStringList left = parts(a);
    const QStringList right = parts(b);
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Padding with "0" makes "2.4" equal "2.4.0", while "3-beta" is older than "3" because the
        // word meets a number.
        const int order = comparePart(left.value(i, QStringLiteral("0")), right.value(i, QStringLiteral("0")));
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}
