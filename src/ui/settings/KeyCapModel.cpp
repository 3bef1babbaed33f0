#include "ui/settings/KeyCapModel.hpp"

#include "app/QtText.hpp"
#include "settings/KeyMap.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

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

KeyCapList::KeyCapList(QObject* parent) : RowList(kKeyCapRoles, parent) {
  for (const KeyCap& cap : editorCaps(0))
    rows_.push_back({cap, QStringLiteral("Customize ") + qtText(KeyMap::accessibleLabel(cap.code))});
}

void KeyCapList::layOut(double width) {
  const std::vector<KeyCap> caps = editorCaps(width);
  bool moved = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    moved = moved || rows_[i].cap != caps[i];
    rows_[i].cap = caps[i];
  }
  if (moved) emit dataChanged(index(0), index(rowCount() - 1), {X, Y, W, H, GlyphSize});
}

void KeyCapList::markCustomised(const AppSettings& settings) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool customised = settings.perKey.contains(perKeyText(rows_[i].cap.code));
    if (rows_[i].customised == customised) continue;
    rows_[i].customised = customised;
    const QModelIndex at = index(static_cast<int>(i));
    emit dataChanged(at, at, {Customised});
  }
}

void KeyCapList::markHeld(const std::set<uint16_t>& held) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool down = held.contains(rows_[i].cap.code);
    if (rows_[i].held == down) continue;
    rows_[i].held = down;
    const QModelIndex at = index(static_cast<int>(i));
    emit dataChanged(at, at, {Held});
  }
}

KeyCapModel::KeyCapModel(QObject* parent)
    : SeamBoundModel(parent), caps_(new KeyCapList(this)), additional_(new AdditionalKeyList(this)) {}

void KeyCapModel::bindTo(AppStateSeams& seams) { bind(seams.commit(), seams.keys()); }

void KeyCapModel::bind(const SettingsCommit& commit, const KeyActivity& keys) {
  unbind();
  // A publication costs a look-up per cap; only the rows whose override came or went are announced.
  keep(commit.onPublished(this, [this, &commit] { caps_->markCustomised(commit.settings()); }));
  keep(keys.onHeldChanged(this, [this, &keys] { caps_->markHeld(keys.held()); }));
  caps_->markCustomised(commit.settings());
  caps_->markHeld(keys.held());
}

int KeyCapModel::movedFocus(int code, int key) const {
  static const std::map<int, CapMove> kMoves{
      {Qt::Key_Left, CapMove::Left}, {Qt::Key_Right, CapMove::Right},   {Qt::Key_Up, CapMove::Up},
      {Qt::Key_Down, CapMove::Down}, {Qt::Key_Home, CapMove::RowStart}, {Qt::Key_End, CapMove::RowEnd}};
  const auto move = kMoves.find(key);
  if (move == kMoves.end()) return -1;
  std::vector<KeyCap> caps;
  caps.reserve(caps_->rows().size());
  for (const KeyCapRow& row : caps_->rows()) caps.push_back(row.cap);
  const auto from =
      std::find_if(caps.begin(), caps.end(), [code](const KeyCap& cap) { return cap.code == code; });
  if (from == caps.end()) return -1;
  return caps[movedCap(caps, static_cast<std::size_t>(from - caps.begin()), move->second)].code;
}

void KeyCapModel::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  caps_->layOut(width);
  emit widthChanged();
}

}  // namespace plinkhaven::ui
