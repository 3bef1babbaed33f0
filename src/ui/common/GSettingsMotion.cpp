#include "ui/common/GSettingsMotion.hpp"

#include "common/CHandle.hpp"

#include <gio/gio.h>

namespace plinkhaven {

namespace {

/// GSettings reads through dconf, which watches on GLib's shared session-bus connection; that
/// connection raises SIGTERM in the whole process when the bus goes away. Taken first and kept, so
/// that the program outlives its session bus.
void keepRunningWithoutTheSessionBus() {
  static GDBusConnection* const bus = [] {
    GDBusConnection* shared = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (shared != nullptr) g_dbus_connection_set_exit_on_close(shared, FALSE);
    return shared;
  }();
  (void)bus;
}

}  // namespace

MotionAnswer gsettingsMotionAnswer() {
  keepRunningWithoutTheSessionBus();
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
