// The service's answers on sign-in and to the API: the token endpoint's answer (tokens or an
// error), the profile, the entitlements and the download information, and the stored token form.
#include "FuzzSupport.h"
#include "auth/DownloadAPIResponse.h"
#include "auth/EntitlementsResponse.h"
#include "auth/MeResponse.h"
#include "auth/OAuthClient.h"
#include "auth/StoredTokens.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = FuzzSupport::bytes(data, size);
    const QDateTime readAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    for (const int status : {200, 400, 0})
        (void)OAuthClient::tokensFromResponse(status, body, readAt).ok();
    (void)StoredTokens::fromJson(body).ok();

    const QJsonObject object = QJsonDocument::fromJson(body).object();
    (void)MeResponse::fromJson(object).ok();
    (void)EntitlementsResponse::fromJson(object).ok();
    (void)DownloadAPIResponse::fromJson(object).ok();
    return 0;
}
