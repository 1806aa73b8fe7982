// The end of an archive as range requests bring it: its end record and central directory read, each
// entry's local header looked up, and the same bytes read as a multipart/byteranges answer.
#include "FuzzSupport.h"
#include "install/MultipartRanges.h"
#include "install/ZipDirectory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const qint64 archiveSize = bytes.size();
    if (const auto location = ZipDirectory::locate(bytes, archiveSize)) {
        if (location->offset + location->size <= archiveSize) {
            if (const auto entries =
                    ZipDirectory::read(QByteArrayView(bytes).sliced(location->offset, location->size), *location)) {
                for (const ZipDirectory::Entry& entry : *entries) {
                    (void)entry.kind();
                    (void)ZipDirectory::dataOffset(QByteArrayView(bytes).sliced(entry.localHeaderOffset), entry);
                }
            }
        }
    }
    MultipartRanges parts("b", 1 << 20);
    const auto sink = [](qint64 offset, QByteArrayView piece) {
        return offset >= 0 && offset + piece.size() <= (1 << 20);
    };
    // In two pieces: a part's head may arrive split.
    const qsizetype half = bytes.size() / 2;
    if (parts.add(QByteArrayView(bytes).first(half), sink))
        (void)parts.add(QByteArrayView(bytes).sliced(half), sink);
    return 0;
}
