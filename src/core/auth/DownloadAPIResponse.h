#pragma once

#include "AuthError.h"
#include "Result.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The download information of one app (api/download/<slug>).
struct DownloadAPIResponse {
    QString slug;
    QString name;
    std::optional<QString> version;
    QString downloadUrl; // the archive's address
    std::optional<QString> message;

    static Result<DownloadAPIResponse, AuthError> fromJson(const QJsonObject& object);

    friend bool operator==(const DownloadAPIResponse&, const DownloadAPIResponse&) = default;
};
