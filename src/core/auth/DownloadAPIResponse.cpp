/*
 * Builds the download information of one app from a JSON object, passing every field through one
 * reader whose failure state decides between the response and a decoding error.
 */
#include "DownloadAPIResponse.h"

#include "JsonObjectReader.h"

Result<DownloadAPIResponse, AuthError> DownloadAPIResponse::fromJson(const QJsonObject& object) {
    JsonObjectReader reader(object);
    DownloadAPIResponse response;
    response.slug = reader.requiredString(QStringLiteral("slug"));
    response.name = reader.requiredString(QStringLiteral("name"));
    response.version = reader.optionalString(QStringLiteral("version"));
    response.downloadUrl = reader.requiredString(QStringLiteral("downloadUrl"));
    response.message = reader.optionalString(QStringLiteral("message"));
    // Checked once, after the last read, so a half-filled response is not returned.
    if (reader.failed())
        return JsonObjectReader::decodingError();
    return response;
}
