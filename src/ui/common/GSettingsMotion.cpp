#include "ui/common/GSettingsMotion.hpp"

#include <gio/gio.h>

MotionAnswer gsettingsMotionAnswer() {
  // g_settings_new aborts the process on a missing schema, so the schema and key are looked up first.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return std::nullopt;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
  if (schema == nullptr) return std::nullopt;
  MotionAnswer answer;
  if (g_settings_schema_has_key(schema, "enable-animations")) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    answer = g_settings_get_boolean(settings, "enable-animations") == FALSE;
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return answer;
}
