#include "ui/popover/PopoverLists.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<ModeRow> kModeRoles[] = {
    {"mode", [](const ModeRow& row) -> QVariant { return row.mode; }},
    {"title", [](const ModeRow& row) -> QVariant { return row.title; }},
    {"selected", [](const ModeRow& row) -> QVariant { return row.selected; }},
};

const RowRole<FavoriteMenuRow> kFavoriteMenuRoles[] = {
    {"favoriteId", [](const FavoriteMenuRow& row) -> QVariant { return row.favoriteId; }},
    {"title", [](const FavoriteMenuRow& row) -> QVariant { return row.title; }},
};

const RowRole<SwitchRow> kSwitchRoles[] = {
    {"profileId", [](const SwitchRow& row) -> QVariant { return row.profileId; }},
    {"name", [](const SwitchRow& row) -> QVariant { return row.name; }},
    {"brand", [](const SwitchRow& row) -> QVariant { return row.brand; }},
    {"color", [](const SwitchRow& row) -> QVariant { return row.color; }},
    {"selected", [](const SwitchRow& row) -> QVariant { return row.selected; }},
    {"label", [](const SwitchRow& row) -> QVariant { return row.label; }},
    {"help", [](const SwitchRow& row) -> QVariant { return row.help; }},
};

}  // namespace

ModeList::ModeList(QObject* parent) : RowList(kModeRoles, parent) {}

FavoriteMenuList::FavoriteMenuList(QObject* parent) : RowList(kFavoriteMenuRoles, parent) {}

void FavoriteMenuList::set(std::vector<Row> rows) {
  const int before = count();
  replace(std::move(rows));
  if (count() != before) emit countChanged();
}

SwitchRowList::SwitchRowList(QObject* parent) : RowList(kSwitchRoles, parent) {}

}  // namespace plinkhaven::ui
