#include "ui/playground/PlaygroundLists.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<PresetRow> kPresetRoles[] = {
    {"name", [](const PresetRow& row) -> QVariant { return row.name; }},
    {"symbol", [](const PresetRow& row) -> QVariant { return row.symbol; }},
    {"selected", [](const PresetRow& row) -> QVariant { return row.selected; }},
    {"label", [](const PresetRow& row) -> QVariant { return row.label; }},
};

const RowRole<ToneSliderRow> kToneSliderRoles[] = {
    {"axis", [](const ToneSliderRow& row) -> QVariant { return row.axis; }},
    {"title", [](const ToneSliderRow& row) -> QVariant { return row.title; }},
    {"value", [](const ToneSliderRow& row) -> QVariant { return row.value; }},
    {"valueText", [](const ToneSliderRow& row) -> QVariant { return row.valueText; }},
    {"low", [](const ToneSliderRow& row) -> QVariant { return row.low; }},
    {"high", [](const ToneSliderRow& row) -> QVariant { return row.high; }},
    {"accessibleName", [](const ToneSliderRow& row) -> QVariant { return row.accessibleName; }},
    {"accessibleValue", [](const ToneSliderRow& row) -> QVariant { return row.accessibleValue; }},
    {"sliderName", [](const ToneSliderRow& row) -> QVariant { return row.name; }},
};

const RowRole<KeyRow> kKeyRoles[] = {
    {"code", [](const KeyRow& row) -> QVariant { return row.code; }},
    {"keyX", [](const KeyRow& row) -> QVariant { return row.x; }},
    {"keyY", [](const KeyRow& row) -> QVariant { return row.y; }},
    {"keyWidth", [](const KeyRow& row) -> QVariant { return row.width; }},
    {"keyHeight", [](const KeyRow& row) -> QVariant { return row.height; }},
    {"held", [](const KeyRow& row) -> QVariant { return row.held; }},
    {"label", [](const KeyRow& row) -> QVariant { return row.label; }},
    {"keyName", [](const KeyRow& row) -> QVariant { return row.name; }},
};
/// The sixth role above.
constexpr int kHeldRole = Qt::UserRole + 1 + 5;

}  // namespace

PresetList::PresetList(QObject* parent) : RowList(kPresetRoles, parent) {}

ToneSliderList::ToneSliderList(QObject* parent) : RowList(kToneSliderRoles, parent) {}

KeyRowList::KeyRowList(QString title, QObject* parent)
    : RowList(kKeyRoles, parent), title_(std::move(title)) {}

void KeyRowList::markHeld(const std::set<uint16_t>& held) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool down = held.contains(static_cast<uint16_t>(rows_[i].code));
    if (rows_[i].held == down) continue;
    rows_[i].held = down;
    const QModelIndex at = index(static_cast<int>(i));
    emit dataChanged(at, at, {kHeldRole});
  }
}

}  // namespace plinkhaven::ui
