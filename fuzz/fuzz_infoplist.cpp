// A bundle's information list (XML or binary), read from an unpacked archive.
#include "FuzzSupport.h"
#include "install/InfoPlist.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The path stays the same for the whole run, so each input replaces the previous Info.plist.
    // writeFile truncates first, which keeps the tail of a longer earlier input out of a shorter
    // one.
    static const QString bundle = FuzzSupport::workFolder() + QStringLiteral("/Fuzz.app");
    FuzzSupport::writeFile(bundle + QStringLiteral("/Contents/Info.plist"), FuzzSupport::bytes(data, size));
    for (const char* key : {"CFBundleShortVersionString", "CFBundleExecutable", "CFBundleIdentifier"})
        (void)InfoPlist::stringValue(bundle, key);
    return 0;
}
