/*
 * Runs the service as a child process and speaks HTTP to it for tests. start() launches the
 * binary, reads the address and keys from its standard output and only then creates the network
 * manager, which send() needs before it can make a request. The GET and POST helpers go through
 * send(), which turns Qt's asynchronous reply into a blocking call. On top of them sit the OAuth
 * steps, where authorize() yields the code and verifier that exchangeCode() spends, and the
 * controls, which pass through control(). Failures that end in false or nothing leave their reason
 * in m_error, which a later success doesn't clear, so it is worth reading only right after a
 * failure.
 */
#include "ServiceProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {
// Applies twice in start(): once to the launch and once, counted afresh, to the wait for the start
// lines.
constexpr int kStartTimeoutMs = 20000;
constexpr int kRequestTimeoutMs = 60000;

// Gives `length` characters of the base64url alphabet, fit for a URL without escaping. `length`
// must be a multiple of 4, because the buffer is filled in whole 32-bit words. Base64 makes 4
// characters of 3 bytes, so there are more than enough to cut from: 64 bytes encode to 86
// characters, of which 64 are kept. That length also lies within the 43 to 128 characters PKCE
// allows for a verifier.
QString urlSafeRandom(int length) {
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), length / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        .left(length);
}

// Encodes the pairs by hand because QUrlQuery leaves a literal plus sign as it is, and a form
// decoder reads that as a space. Here "a+b c" becomes "a%2Bb%20c".
QByteArray formBody(const QUrlQuery& form) {
    QByteArray body;
    for (const auto& [name, value] : form.queryItems(QUrl::FullyDecoded)) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}
} // namespace

// The first match wins when a header is repeated.
QByteArray ServiceProcess::Reply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// A body that doesn't parse, or whose top level is an array, gives an empty object, so callers
// have to check the status or a field to tell failure from an empty answer.
QJsonObject ServiceProcess::Reply::json() const {
    return QJsonDocument::fromJson(body).object();
}

ServiceProcess::ServiceProcess() = default;

// Blocks while the service shuts down, as stop() does.
ServiceProcess::~ServiceProcess() {
    stop();
}

// Can be called again on the same object: the earlier instance and its data folder go first, so
// each start begins with an empty folder and, with port 0, a port the system picks. The port is
// known only from the printed base URL.
bool ServiceProcess::start(const QStringList& extraArguments) {
    stop();
    const QString binary = qEnvironmentVariable("QUORVANE_SERVICE_BINARY");
    if (binary.isEmpty()) {
        m_error = QStringLiteral("QUORVANE_SERVICE_BINARY is not set");
        return false;
    }
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(binary, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                                         m_dataDir->path()} +
                                 extraArguments);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("quorvane-service did not start: ") + m_process->errorString();
        return false;
    }
    // The message has to be put together before stop(), which destroys the process object along
    // with its unread error output. stop() leaves m_error alone, so the text survives it.
    if (!readStartLines()) {
        m_error = QStringLiteral("quorvane-service gave no start lines: ") +
                  QString::fromUtf8(m_stdout + m_process->readAllStandardError());
        stop();
        return false;
    }
    m_network = std::make_unique<QNetworkAccessManager>();
    return true;
}

// Collects standard output until the address, the feed and both keys have been seen. The lines may
// arrive over several reads, so the text is kept in m_stdout and searched from the start each
// round.
bool ServiceProcess::readStartLines() {
    QElapsedTimer timer;
    timer.start();
    m_stdout.clear();
    while (timer.elapsed() < kStartTimeoutMs) {
        // An ended process can still have output waiting, so it counts as failed only once that
        // has been read too.
        if (m_process->state() != QProcess::Running && m_process->bytesAvailable() == 0)
            return false;
        // The short wait lets the loop look at the process state and the overall time limit again
        // even when nothing is printed.
        m_process->waitForReadyRead(200);
        m_stdout += m_process->readAllStandardOutput();
        const auto value = [this](const QString& prefix) {
            for (const QString& line : QString::fromUtf8(m_stdout).split(QLatin1Char('\n'))) {
                if (line.startsWith(prefix))
                    return line.mid(prefix.size()).trimmed();
            }
            return QString();
        };
        m_baseUrl = QUrl(value(QStringLiteral("Base URL: ")));
        m_publisherKey = value(QStringLiteral("Publisher key: "));
        m_updateFeedUrl = QUrl(value(QStringLiteral("Update feed: ")));
        m_updateKey = value(QStringLiteral("Update key: "));
        if (m_baseUrl.isValid() && !m_baseUrl.isEmpty() && !m_publisherKey.isEmpty() && m_updateFeedUrl.isValid() &&
            !m_updateFeedUrl.isEmpty() && !m_updateKey.isEmpty())
            return true;
    }
    return false;
}

// Does nothing harmful when the service was never started or has already ended. It asks the
// process to end, waits up to 5 s, then kills it and waits up to 5 s more. The address and keys
// keep their last values afterwards.
void ServiceProcess::stop() {
    m_network.reset();
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // The process goes before the folder, because deleting the QTemporaryDir removes the files the
    // service works on.
    m_process.reset();
    m_dataDir.reset();
}

bool ServiceProcess::isRunning() const {
    return m_process && m_process->state() == QProcess::Running;
}

QString ServiceProcess::dataPath() const {
    return m_dataDir ? m_dataDir->path() : QString();
}

// Reading takes the text out of the process's buffer, so a second call returns only what has come
// since the first. Keep the result if it is needed twice.
QByteArray ServiceProcess::standardError() const {
    return m_process ? m_process->readAllStandardError() : QByteArray();
}

// The inserted values replace variables of the same name from the system environment. They are
// those of the latest start(), so take a new environment after a restart, when the port may
// differ.
QProcessEnvironment ServiceProcess::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVANE_API_BASE_URL"), m_baseUrl.toString());
    environment.insert(QStringLiteral("QUORVANE_PUBLISHER_KEYS"), m_publisherKey);
    environment.insert(QStringLiteral("QUORVANE_UPDATE_FEED_URL"), m_updateFeedUrl.toString());
    environment.insert(QStringLiteral("QUORVANE_UPDATE_KEY"), m_updateKey);
    return environment;
}

// Changes the whole test process and is not undone by stop(); processes started later with the
// system environment inherit the values as well.
void ServiceProcess::applyClientEnvironment() const {
    qputenv("QUORVANE_API_BASE_URL", m_baseUrl.toString().toUtf8());
    qputenv("QUORVANE_PUBLISHER_KEYS", m_publisherKey.toUtf8());
    qputenv("QUORVANE_UPDATE_FEED_URL", m_updateFeedUrl.toString().toUtf8());
    qputenv("QUORVANE_UPDATE_KEY", m_updateKey.toUtf8());
}

// Whatever has a scheme is used as given. Otherwise one leading slash is dropped before joining,
// so "/api/shelf" and "api/shelf" both become the base URL followed by "/api/shelf".
QUrl ServiceProcess::resolve(const QString& pathOrUrl) const {
    const QUrl given(pathOrUrl);
    if (!given.scheme().isEmpty())
        return given;
    QString path = pathOrUrl;
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QUrl(m_baseUrl.toString() + QLatin1Char('/') + path);
}

// Events are handled while it waits, so slots and timers of the test can run before it returns.
ServiceProcess::Reply ServiceProcess::send(const QString& method, const QString& pathOrUrl, const QByteArray& body,
                                           const QList<QPair<QByteArray, QByteArray>>& headers) const {
    Reply result;
    if (!m_network) {
        result.networkError = QStringLiteral("the service is not running");
        return result;
    }
    QNetworkRequest request(resolve(pathOrUrl));
    // authorize() reads the code from the Location header of the 302. Following the redirect would
    // lose that answer and call the client's loopback address instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kRequestTimeoutMs);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_network->sendCustomRequest(request, method.toLatin1(), body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // `finished` is emitted once, so waiting for it after the reply has ended would last the full
    // time. The extra second lets the request's own timeout end a silent transfer first, so that
    // the reply carries an error.
    if (!reply->isFinished())
        finished.wait(kRequestTimeoutMs + 1000);
    // Without an HTTP answer the attribute is unset and converts to 0, the value Reply documents
    // for an unreached service.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        result.headers.append(pair);
    // Qt also reports answers such as 404 as errors. Those are valid results here, so networkError
    // is filled only when no status came.
    if (reply->error() != QNetworkReply::NoError && result.status == 0)
        result.networkError = reply->errorString();
    reply->deleteLater();
    return result;
}

// An empty `bearer` sends no Authorization header at all, rather than one with an empty token.
ServiceProcess::Reply ServiceProcess::get(const QString& pathOrUrl, const QString& bearer) const {
    if (bearer.isEmpty())
        return send(QStringLiteral("GET"), pathOrUrl, {}, {});
    return send(QStringLiteral("GET"), pathOrUrl, {}, {{"Authorization", "Bearer " + bearer.toUtf8()}});
}

ServiceProcess::Reply ServiceProcess::getWithHeaders(const QString& pathOrUrl,
                                                     const QList<QPair<QByteArray, QByteArray>>& headers) const {
    return send(QStringLiteral("GET"), pathOrUrl, {}, headers);
}

ServiceProcess::Reply ServiceProcess::postForm(const QString& pathOrUrl, const QUrlQuery& form) const {
    return send(QStringLiteral("POST"), pathOrUrl, formBody(form),
                {{"Content-Type", "application/x-www-form-urlencoded"}});
}

ServiceProcess::Reply ServiceProcess::postJson(const QString& pathOrUrl, const QJsonObject& body) const {
    return send(QStringLiteral("POST"), pathOrUrl, QJsonDocument(body).toJson(QJsonDocument::Compact),
                {{"Content-Type", "application/json"}});
}

QString ServiceProcess::redirectUri() {
    return QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback");
}

QUrl ServiceProcess::authorizeUrl(const QString& codeChallenge, const QString& state,
                                  const QUrlQuery& overrides) const {
    QList<QPair<QString, QString>> items{
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), QStringLiteral("quorvane-macos")},
        {QStringLiteral("redirect_uri"), redirectUri()},
        {QStringLiteral("scope"), QStringLiteral("openid profile email offline_access")},
        {QStringLiteral("state"), state},
        {QStringLiteral("code_challenge"), codeChallenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("resource"), m_baseUrl.toString()},
    };
    // An override first drops the items of that name, then is added at the end unless its value is
    // empty. Overriding `scope` with "openid" therefore replaces the default list, and with an
    // empty value leaves `scope` out. If a name comes twice in `overrides`, the last one counts.
    for (const auto& [name, value] : overrides.queryItems(QUrl::FullyDecoded)) {
        items.removeIf([&name](const auto& item) { return item.first == name; });
        if (!value.isEmpty())
            items.append({name, value});
    }
    QByteArray query;
    for (const auto& [name, value] : items)
        query += (query.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    QUrl url = resolve(QStringLiteral("api/auth/oauth2/authorize"));
    // The query is already percent-encoded, so strict mode takes it as it stands.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

// Takes one of two paths. With automatic approval the first GET already answers 302 and `account`
// plays no part; otherwise it answers 200 with the sign-in page, and posting the chosen account
// brings the 302. Both meet at the Location check below.
std::optional<ServiceProcess::Authorization> ServiceProcess::authorize(const QString& account) {
    Authorization authorization;
    authorization.verifier = urlSafeRandom(64);
    authorization.state = urlSafeRandom(32);
    authorization.redirectUri = redirectUri();
    // The S256 challenge is the unpadded base64url form of the verifier's SHA-256 hash: 32 bytes,
    // hence 43 characters. The hash covers the verifier's text, the same text exchangeCode() sends
    // later.
    const QString challenge =
        QString::fromLatin1(QCryptographicHash::hash(authorization.verifier.toUtf8(), QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    Reply reply = get(authorizeUrl(challenge, authorization.state).toString(QUrl::FullyEncoded));
    if (reply.status == 200) {
        // The sign-in page: pick the account's button.
        static const QRegularExpression requestId(QStringLiteral("name=\"request_id\" value=\"([^\"]+)\""));
        // The pattern needs `value` to follow `name` directly in the page's markup, so a change to
        // the order of those attributes ends here.
        const auto match = requestId.match(QString::fromUtf8(reply.body));
        if (!match.hasMatch()) {
            m_error = QStringLiteral("the sign-in page has no request id");
            return std::nullopt;
        }
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("request_id"), match.captured(1));
        form.addQueryItem(QStringLiteral("account"), account);
        reply = postForm(QStringLiteral("api/auth/oauth2/authorize/decision"), form);
    }
    const QUrl location(QString::fromUtf8(reply.header("Location")));
    const QUrlQuery query(location);
    // A redirect can also carry an OAuth error instead of a code, so the status alone is not
    // enough. The message includes the location to show such an error.
    if (reply.status != 302 || !query.hasQueryItem(QStringLiteral("code"))) {
        m_error = QStringLiteral("authorisation failed: HTTP %1 %2").arg(reply.status).arg(location.toString());
        return std::nullopt;
    }
    // The state must come back unchanged, which ties the answer to this very request.
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != authorization.state) {
        m_error = QStringLiteral("authorisation returned a foreign state");
        return std::nullopt;
    }
    // Decoded here because formBody() encodes it again when the code is exchanged.
    authorization.code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    return authorization;
}

// Returns the raw reply, refusals included, and leaves m_error alone, so a test can examine the
// status and body itself. The redirect URI and verifier must be those of the authorize request.
ServiceProcess::Reply ServiceProcess::exchangeCode(const Authorization& authorization) const {
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), authorization.code);
    form.addQueryItem(QStringLiteral("redirect_uri"), authorization.redirectUri);
    form.addQueryItem(QStringLiteral("client_id"), QStringLiteral("quorvane-macos"));
    form.addQueryItem(QStringLiteral("code_verifier"), authorization.verifier);
    form.addQueryItem(QStringLiteral("resource"), m_baseUrl.toString());
    return postForm(QStringLiteral("api/auth/oauth2/token"), form);
}

// Like exchangeCode(), hands back the raw reply; a refusal shows only in its status and body.
ServiceProcess::Reply ServiceProcess::refresh(const QString& refreshToken) const {
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), refreshToken);
    form.addQueryItem(QStringLiteral("client_id"), QStringLiteral("quorvane-macos"));
    form.addQueryItem(QStringLiteral("resource"), m_baseUrl.toString());
    return postForm(QStringLiteral("api/auth/oauth2/token"), form);
}

std::optional<ServiceProcess::Tokens> ServiceProcess::obtainTokens(const QString& account) {
    const auto authorization = authorize(account);
    if (!authorization)
        return std::nullopt;
    const Reply reply = exchangeCode(*authorization);
    const QJsonObject body = reply.json();
    // Only the access token is required. A missing refresh token or type comes out empty, and a
    // missing lifetime as 0, which makes expiresAt the current moment.
    if (reply.status != 200 || !body.value(u"access_token").isString()) {
        m_error =
            QStringLiteral("token exchange failed: HTTP %1 %2").arg(reply.status).arg(QString::fromUtf8(reply.body));
        return std::nullopt;
    }
    Tokens tokens;
    tokens.accessToken = body.value(u"access_token").toString();
    tokens.refreshToken = body.value(u"refresh_token").toString();
    tokens.tokenType = body.value(u"token_type").toString();
    tokens.expiresIn = body.value(u"expires_in").toInteger();
    // Counted on this process's clock, so advanceClock() does not move it. A lifetime of 900 read
    // at 12:00:00 gives 12:15:00.
    tokens.expiresAt = QDateTime::currentDateTimeUtc().addSecs(tokens.expiresIn);
    return tokens;
}

// Status 200 alone decides success; a 200 whose body is not an object still yields a value, an
// empty one. On refusal the text comes from the answer's "message", or from the network error when
// there is none, as when the service could not be reached and the status reads 0.
std::optional<QJsonObject> ServiceProcess::control(const QString& action, const QJsonObject& body) {
    const Reply reply = postJson(QStringLiteral("control/") + action, body);
    if (reply.status != 200) {
        m_error = QStringLiteral("control %1 refused: HTTP %2 %3")
                      .arg(action)
                      .arg(reply.status)
                      .arg(reply.json().value(u"message").toString(reply.networkError));
        return std::nullopt;
    }
    return reply.json();
}

bool ServiceProcess::setFault(const QString& name, const QJsonObject& params) {
    return control(QStringLiteral("fault"), {{QStringLiteral("name"), name}, {QStringLiteral("params"), params}})
        .has_value();
}

bool ServiceProcess::clearFault(const QString& name) {
    return control(QStringLiteral("clear-fault"), {{QStringLiteral("name"), name}}).has_value();
}

bool ServiceProcess::clearFaults() {
    return control(QStringLiteral("clear-faults")).has_value();
}

bool ServiceProcess::advanceClock(std::chrono::milliseconds by) {
    // Divides as a double to keep fractions of a second: 1500 ms is sent as 1.5.
    return control(QStringLiteral("clock"), {{QStringLiteral("advanceSeconds"), double(by.count()) / 1000.0}})
        .has_value();
}

QString ServiceProcess::bumpVersion(const QString& slug, const QString& version) {
    QJsonObject body{{QStringLiteral("slug"), slug}};
    // The field is left out rather than sent empty, so that the service picks the next version
    // itself.
    if (!version.isEmpty())
        body.insert(QStringLiteral("version"), version);
    const auto answer = control(QStringLiteral("bump-version"), body);
    return answer ? answer->value(u"version").toString() : QString();
}

bool ServiceProcess::setMembership(const QString& account, const QJsonObject& fields) {
    QJsonObject body = fields;
    // Inserted last, so `account` wins over a key of that name in `fields`.
    body.insert(QStringLiteral("account"), account);
    return control(QStringLiteral("membership"), body).has_value();
}

bool ServiceProcess::publishClientVersion(const QString& shortVersion, const QString& build, const QString& notes) {
    return control(QStringLiteral("client-version"), {{QStringLiteral("shortVersion"), shortVersion},
                                                      {QStringLiteral("build"), build},
                                                      {QStringLiteral("notes"), notes}})
        .has_value();
}

bool ServiceProcess::addGeneratedApp(const QString& slug, const QString& name, qint64 totalBytes, int fileCount) {
    return control(QStringLiteral("generated-app"), {{QStringLiteral("slug"), slug},
                                                     {QStringLiteral("name"), name},
                                                     {QStringLiteral("totalBytes"), totalBytes},
                                                     {QStringLiteral("fileCount"), fileCount}})
        .has_value();
}
