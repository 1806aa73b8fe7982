// An app archive as the download delivered it: unpacked into a fresh folder, then removed.
#include "FuzzSupport.h"
#include "install/ArchiveExtractor.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString archive = FuzzSupport::workFolder() + QStringLiteral("/archive.zip");
    static const QString destination = FuzzSupport::workFolder() + QStringLiteral("/extracted");
    FuzzSupport::writeFile(archive, FuzzSupport::bytes(data, size));
    QDir().mkpath(destination);
    (void)ArchiveExtractor::extractBundle(archive, destination, QString()).ok();
    FuzzSupport::removeTree(destination);
    return 0;
}
