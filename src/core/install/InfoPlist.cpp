#include "InfoPlist.h"

#include <QFile>

#include <plist/plist.h>

#include <cstring>
#include <memory>

namespace {
// An information list is a few kilobytes; anything far larger is not one.
constexpr qint64 maximumInfoPlistSize = qint64{4} * 1024 * 1024;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
} // namespace

std::optional<QString> InfoPlist::stringValue(const QString& bundlePath, const char* key) {
    QFile file(bundlePath + QStringLiteral("/Contents/Info.plist"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumInfoPlistSize)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    const std::unique_ptr<void, PlistFree> owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    plist_t value = plist_dict_get_item(root, key);
    if (!value || plist_get_node_type(value) != PLIST_STRING)
        return std::nullopt;
    // A string with a NUL inside is no text (and plist_get_string_val would abort on it).
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(value, &length);
    if (!text || std::strlen(text) != length)
        return std::nullopt;
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}
