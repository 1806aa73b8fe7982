#pragma once

#include <QString>

// A size as the desktop's file manager shows it, in decimal units: "512 bytes", "12.3 kB",
// "850.0 MB", "1.2 GB". The same text whatever the locale.
namespace ByteSizeText {
QString format(qint64 bytes);
} // namespace ByteSizeText
