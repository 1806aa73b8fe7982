// What the browser (or anything else on the machine) sends to the sign-in listener: the request
// line, fed in pieces as a connection delivers it, and the query of the redirect it names.
#include "FuzzSupport.h"
#include "auth/OAuthLoopbackServer.h"

#include <QUrlQuery>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using State = OAuthLoopbackServer::RequestLine::State;
    if (size > OAuthLoopbackServer::maxRequestBytes)
        return 0;
    const QByteArray received = FuzzSupport::bytes(data, size);
    // As the connection would see it: a first piece while the peer still sends, then the whole.
    (void)OAuthLoopbackServer::readRequestLine(received.left(received.size() / 2), false);
    const auto request = OAuthLoopbackServer::readRequestLine(received, true);
    if (request.state == State::callback) {
        const QUrlQuery query(request.url);
        for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
            (void)(name.size() + value.size());
    }
    return 0;
}
