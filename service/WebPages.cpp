/*
 * Builds complete HTML documents as UTF-8 bytes. Each public function composes a body fragment and
 * hands it to page(), which wraps it in the common shell and inline style. Escaping is split
 * between the two: page() escapes the title, while the body goes in as it is, so a function that
 * puts a value into the body must escape it first.
 */
#include "WebPages.h"

namespace {
// Covers <, >, & and the double quote, so the result fits in element text and in double-quoted
// attributes. Single quotes pass unchanged: keep attributes that take a value in double quotes.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// `title` is plain text and `body` is finished HTML. Swapping these roles would either show tags
// as text or let a value become markup.
QByteArray page(const QString& title, const QString& body) {
    static const QString style = QStringLiteral(
        "*{box-sizing:border-box}body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
        "background:radial-gradient(circle at 20% 0%,#2a2350 0,#111218 55%);color:#f2f2f7;"
        "font:15px/1.5 Inter,system-ui,sans-serif}"
        "main{width:min(440px,92vw);padding:32px;border-radius:20px;background:rgba(255,255,255,.05);"
        "border:1px solid rgba(255,255,255,.09);box-shadow:0 24px 60px rgba(0,0,0,.45)}"
        "h1{font-size:22px;margin:0 0 6px}p{color:#a1a1b5;margin:0 0 20px}"
        "form{margin:0}button{width:100%;margin:6px 0;padding:12px 16px;border-radius:12px;border:0;cursor:pointer;"
        "font:inherit;text-align:left;color:#f2f2f7;background:rgba(255,255,255,.08)}"
        "button:hover{background:rgba(124,108,255,.35)}button small{display:block;color:#a1a1b5}"
        "button.deny{text-align:center;background:transparent;border:1px solid rgba(255,255,255,.15);margin-top:14px}"
        ".plan{padding:16px;border-radius:14px;background:rgba(255,255,255,.06);margin:10px 0}"
        ".plan b{font-size:18px}a{color:#9d8cff}");
    // One arg() call with three strings fills the markers in a single pass. A "%1" that arrives
    // inside the body therefore stays text; chained arg() calls would scan the inserted text and
    // replace it.
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                          "<title>%1 · Quorvane</title><style>%2</style></head><body><main>%3</main></body></html>")
        .arg(escaped(title), style, body)
        .toUtf8();
}
} // namespace

// An empty account list still gives a usable page: the heading and the Deny form.
QByteArray WebPages::signIn(const QList<DemoAccount>& accounts, const QString& requestId) {
    QString body = QStringLiteral("<h1>Sign in to Quorvane</h1><p>The Quorvane app wants to use your "
                                  "account. Choose a demo account.</p>");
    // Escaped once here and then inserted as markup in each form. Escaping it again would show the
    // input tag as text.
    const QString hidden =
        QStringLiteral("<input type=\"hidden\" name=\"request_id\" value=\"%1\">").arg(escaped(requestId));
    // A browser submits only the fields of the form whose button was pressed, so a form per
    // account sends exactly one account name, together with the request id.
    for (const DemoAccount& account : accounts) {
        // The single arg() call matters here as well: a request id containing "%2F" keeps it,
        // where a chained call would take "%2" for the account marker.
        body += QStringLiteral("<form method=\"post\" action=\"/api/auth/oauth2/authorize/decision\">%1"
                               "<input type=\"hidden\" name=\"account\" value=\"%2\">"
                               "<button type=\"submit\">Continue as %3<small>%4 · %5</small></button></form>")
                    .arg(hidden, escaped(account.account), escaped(account.name), escaped(account.email),
                         escaped(account.summary));
    }
    // Sends deny=1 and the request id but no account field, which is how the receiver can tell a
    // refusal from a choice.
    body += QStringLiteral("<form method=\"post\" action=\"/api/auth/oauth2/authorize/decision\">%1"
                           "<input type=\"hidden\" name=\"deny\" value=\"1\">"
                           "<button class=\"deny\" type=\"submit\">Deny</button></form>")
                .arg(hidden);
    return page(QStringLiteral("Sign in"), body);
}

// Takes both texts unescaped. The title is used twice, escaped here for the heading and by page()
// for the title element; a caller that escaped "A & B" beforehand would show "A &amp; B".
QByteArray WebPages::error(const QString& title, const QString& message) {
    return page(title, QStringLiteral("<h1>%1</h1><p>%2</p>").arg(escaped(title), escaped(message)));
}

// `baseUrl` comes without a trailing slash, since the link adds "/account/billing" directly to it.
QByteArray WebPages::pricing(const QString& baseUrl) {
    return page(QStringLiteral("Pricing"),
                QStringLiteral("<h1>One membership, the whole shelf</h1>"
                               "<p>Start with a 7-day free trial. Cancel anytime before it ends.</p>"
                               "<div class=\"plan\"><b>Monthly</b> · $9.99 a month<br>Every app on the shelf, "
                               "with updates.</div>"
                               "<div class=\"plan\"><b>Yearly</b> · $89.99 a year<br>Two months free.</div>"
                               "<p>This is the local Quorvane service: no payment is taken. "
                               "<a href=\"%1/account/billing\">Billing</a></p>")
                    .arg(escaped(baseUrl)));
}

// The text is fixed; `baseUrl` only forms the link back to the pricing page and, as there, has no
// trailing slash.
QByteArray WebPages::billing(const QString& baseUrl) {
    return page(QStringLiteral("Billing"),
                QStringLiteral("<h1>Billing</h1>"
                               "<p>Manage your membership, payment method and invoices.</p>"
                               "<div class=\"plan\"><b>Payment method</b><br>Card ending in 4242</div>"
                               "<div class=\"plan\"><b>Invoices</b><br>No open invoices.</div>"
                               "<p>This is the local Quorvane service: nothing is charged. "
                               "<a href=\"%1/pricing\">Pricing</a></p>")
                    .arg(escaped(baseUrl)));
}
