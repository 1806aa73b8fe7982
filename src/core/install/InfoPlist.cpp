#include "InfoPlist.h"

#include <QFile>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace {
// An information list is a few kilobytes; anything far larger is not one.
constexpr qint64 maximumInfoPlistSize = 4 * 1024 * 1024;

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
    char* text = nullptr;
    plist_get_string_val(value, &text);
    if (!text)
        return std::nullopt;
    QString result = QString::fromUtf8(text);
    std::free(text);
    return result;
}
