#include "ui/settings/KeyCapModel.hpp"

#include "app/QtText.hpp"
#include "app/SettingsFields.hpp"
#include "settings/KeyMap.hpp"

#include <set>

namespace plinkhaven::ui {

namespace {

// The role order of the table below; data roles count from Qt::UserRole + 1.
enum Role { Code = Qt::UserRole + 1, X, Y, W, H, GlyphSize, AccessibleName, Customised, Held };

const RowRole<KeyCapRow> kKeyCapRoles[] = {
    {"code", [](const KeyCapRow& row) -> QVariant { return row.cap.code; }},
    {"x", [](const KeyCapRow& row) -> QVariant { return row.cap.x; }},
    {"y", [](const KeyCapRow& row) -> QVariant { return row.cap.y; }},
    {"w", [](const KeyCapRow& row) -> QVariant { return row.cap.w; }},
    {"h", [](const KeyCapRow& row) -> QVariant { return row.cap.h; }},
    {"glyphSize", [](const KeyCapRow& row) -> QVariant { return row.cap.glyphSize; }},
    {"accessibleName", [](const KeyCapRow& row) -> QVariant { return row.accessibleName; }},
    {"customised", [](const KeyCapRow& row) -> QVariant { return row.customised; }},
    {"held", [](const KeyCapRow& row) -> QVariant { return row.held; }},
};

const RowRole<AdditionalKeyRow> kAdditionalKeyRoles[] = {
    {"code", [](const AdditionalKeyRow& row) -> QVariant { return row.code; }},
    {"title", [](const AdditionalKeyRow& row) -> QVariant { return row.title; }},
};

}  // namespace

AdditionalKeyList::AdditionalKeyList(QObject* parent) : RowList(kAdditionalKeyRoles, parent) {
  for (const KeySpec& key : KeyMap::additional())
    rows_.push_back({key.code, qtText(KeyMap::accessibleLabel(key.code))});
}

KeyCapModel::KeyCapModel(QObject* parent)
    : RowList(kKeyCapRoles, parent), additional_(new AdditionalKeyList(this)) {
  for (const KeyCap& cap : editorCaps(width_))
    rows_.push_back({cap, QStringLiteral("Customize ") + qtText(KeyMap::accessibleLabel(cap.code))});
}

void KeyCapModel::setState(AppState* state) {
  if (state == state_) return;
  if (state_) {
    disconnect(state_, nullptr, this, nullptr);
    disconnect(&state_->fields(), nullptr, this, nullptr);
  }
  state_ = state;
  if (state_) {
    connect(&state_->fields(), &SettingsFields::perKeyChanged, this, &KeyCapModel::refreshCustomised);
    connect(state_, &AppState::heldChanged, this, &KeyCapModel::refreshHeld);
  }
  refreshCustomised();
  refreshHeld();
  emit stateChanged();
}

void KeyCapModel::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  const std::vector<KeyCap> caps = editorCaps(width);
  bool moved = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    moved = moved || rows_[i].cap != caps[i];
    rows_[i].cap = caps[i];
  }
  if (moved) emit dataChanged(index(0), index(rowCount() - 1), {X, Y, W, H, GlyphSize});
  emit widthChanged();
}

void KeyCapModel::refreshCustomised() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool customised =
        state_ != nullptr && state_->settings().perKey.contains(perKeyText(rows_[i].cap.code));
    if (rows_[i].customised == customised) continue;
    rows_[i].customised = customised;
    const QModelIndex at = index(static_cast<int>(i));
    emit dataChanged(at, at, {Customised});
  }
}

void KeyCapModel::refreshHeld() {
  const std::set<uint16_t> held = state_ != nullptr ? state_->held() : std::set<uint16_t>{};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool down = held.contains(rows_[i].cap.code);
    if (rows_[i].held == down) continue;
    rows_[i].held = down;
    const QModelIndex at = index(static_cast<int>(i));
    emit dataChanged(at, at, {Held});
  }
}

}  // namespace plinkhaven::ui
