#pragma once

#include "install/AppInstallJob.h"

#include <QString>

#include <optional>

// The member's sentence for an app an update run could not install.
namespace AutoUpdateFailure {
// Why a job that did not succeed failed; a job without a failure was cancelled.
QString sentence(const std::optional<AppInstallJob::Failure>& failure);
// Why an outdated app is not downloaded: coming soon, or locked for this account.
QString notAllowedMessage(bool comingSoon);
} // namespace AutoUpdateFailure
