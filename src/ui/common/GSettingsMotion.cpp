#include "ui/common/GSettingsMotion.hpp"

#include "common/CHandle.hpp"

#include <gio/gio.h>

namespace plinkhaven {

MotionAnswer gsettingsMotionAnswer() {
  // g_settings_new aborts the process on a missing schema, so the schema and key are looked up first.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return std::nullopt;
  const CHandle<GSettingsSchema, &g_settings_schema_unref> schema(
      g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE));
  if (!schema) return std::nullopt;
  if (!g_settings_schema_has_key(schema.get(), "enable-animations")) return MotionAnswer{};
  const CHandle<GSettings, &g_object_unref> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
  return g_settings_get_boolean(settings.get(), "enable-animations") == FALSE;
}

}  // namespace plinkhaven
