// The client's update feed, as any server on the way could answer it.
#include "FuzzSupport.h"
#include "update/UpdateFeedReader.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QUrl feed(QStringLiteral("https://api.quorvane.com/client/appcast.xml"));
    const auto items = UpdateFeedReader::read(FuzzSupport::bytes(data, size), feed);
    if (items.ok())
        (void)UpdateFeedReader::newestUpdate(*items, QStringLiteral("1"));
    return 0;
}
