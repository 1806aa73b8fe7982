/*
 * Decides on reduced motion from an environment override first and the desktop's GSettings second,
 * reading both afresh on each call. Absence is passed on as an empty optional, and only
 * reduceMotion() turns it into a default.
 */
#include "MotionPreference.h"

#include <QString>
#include <QtGlobal>

// GLib's headers use "signals" as a field name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

constexpr const char* interfaceSchema = "org.gnome.desktop.interface";
constexpr const char* animationsKey = "enable-animations";

} // namespace

std::optional<bool> MotionPreference::desktopAnimationsEnabled() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, interfaceSchema, TRUE);
    // GSettings aborts the process on a missing schema or key, so both are looked up before a
    // GSettings object is made or read.
    if (schema == nullptr)
        return std::nullopt;
    std::optional<bool> enabled;
    if (g_settings_schema_has_key(schema, animationsKey)) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        enabled = g_settings_get_boolean(settings, animationsKey) != FALSE;
        g_object_unref(settings);
    }
    // The lookup returned a reference that must be released on both paths, with or without the
    // key.
    g_settings_schema_unref(schema);
    return enabled;
}

bool MotionPreference::reduceMotion() {
    const QString forced = qEnvironmentVariable("QUORVANE_REDUCE_MOTION");
    if (forced == u"1")
        return true;
    if (forced == u"0")
        return false;
    // The setting is inverted: animations off gives true, and an unknown setting counts as on,
    // giving false.
    return !desktopAnimationsEnabled().value_or(true);
}
