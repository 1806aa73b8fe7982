// The shelf document as the service sends it: decoded, then mapped to the apps the screens show.
#include "FuzzSupport.h"
#include "catalog/ShelfDecoder.h"
#include "catalog/ShelfMapping.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto shelf = ShelfDecoder::decode(FuzzSupport::bytes(data, size));
    if (shelf.ok()) {
        const ShelfMapping::MappedShelf mapped = ShelfMapping::map(*shelf);
        (void)ShelfMapping::fingerprint(*shelf, mapped.featuredOrder);
    }
    return 0;
}
