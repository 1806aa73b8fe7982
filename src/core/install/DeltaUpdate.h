#pragma once

#include "ArchiveExtractor.h"
#include "Result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class AppInstallCancellation;
class QNetworkAccessManager;

// An update that downloads only what changed: the new archive's table of contents and its signed
// list are read with range requests, the files the installed copy already has (by their hashes) are
// copied from it, and only the other members are fetched and unpacked, each checked against the
// list. The result is a bundle in the working folder, checked and installed as an unpacked full
// download would be. Any failure means the caller downloads the whole archive instead.
namespace DeltaUpdate {
struct Failure {
    QString reason; // for the log line
    bool cancelled = false;
};

// The bytes to fetch (`needed`) of the archive's (`total`), and how far the fetch has come.
using ProgressHandler = std::function<void(qint64 needed, qint64 total, std::optional<double> fraction)>;

// Whether an update of `preferredName` can start from an installed copy under `installRoot`.
bool applies(const QString& installRoot, const QString& preferredName);

// Builds the new bundle from the archive at `url` and the installed copy under `installRoot` in
// `workingDirectory`/extracted. The files are given with their hashes and the archive's modes.
QCoro::Task<Result<ArchiveExtractor::Bundle, Failure>> assemble(QUrl url, QString preferredName, QString installRoot,
                                                                QString workingDirectory, ProgressHandler progress,
                                                                QNetworkAccessManager& network,
                                                                AppInstallCancellation* cancellation);

// The one line that says why an update downloads the whole archive.
void logFallback(const QString& appName, const QString& reason);
} // namespace DeltaUpdate
