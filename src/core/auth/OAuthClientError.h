#pragma once

#include <QString>

// What can go wrong between the browser's redirect and a protected read. Several cases share one
// user-facing text; the payload stays for callers that inspect it (and never reaches the user).
struct OAuthClientError {
    enum class Code {
        denied,              // detail: the server's error description, or its error code
        tokenExchangeFailed, // detail: the token endpoint's description or code, or "Invalid JSON"
        httpStatus,          // status and body
        invalidCallback,
        stateMismatch,
        missingAccessToken,
        cancelled,
        couldNotOpenBrowser,
        noPendingSignIn,
    };

    Code code = Code::invalidCallback;
    QString detail;
    int status = 0;
    QString body;

    static OAuthClientError denied(const QString& detail) { return {Code::denied, detail, 0, {}}; }
    static OAuthClientError tokenExchangeFailed(const QString& detail) {
        return {Code::tokenExchangeFailed, detail, 0, {}};
    }
    static OAuthClientError httpStatus(int status, const QString& body) { return {Code::httpStatus, {}, status, body}; }
    static OAuthClientError of(Code code) { return {code, {}, 0, {}}; }

    QString description() const;

    friend bool operator==(const OAuthClientError&, const OAuthClientError&) = default;
};
