#include "ui/settings/ChoiceList.hpp"

#include "app/QtText.hpp"
#include "ui/settings/SettingsRules.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<ChoiceRow> kChoiceRoles[] = {
    {"choiceId", [](const ChoiceRow& row) -> QVariant { return row.choiceId; }},
    {"label", [](const ChoiceRow& row) -> QVariant { return row.label; }},
};

}  // namespace

ChoiceList::ChoiceList(QObject* parent) : RowList(kChoiceRoles, parent) {}

ChoiceList::ChoiceList(const std::vector<Option>& options, QObject* parent) : ChoiceList(parent) {
  set(options);
}

void ChoiceList::set(const std::vector<Option>& options) {
  std::vector<Row> next;
  next.reserve(options.size());
  for (const Option& option : options) next.push_back({qtText(option.id), qtText(option.label)});
  if (next == rows_) return;
  replace(std::move(next));
  emit changed();
}

QString ChoiceList::label(const QString& id) const {
  struct Entry {
    std::string id;
    std::string label;
  };
  std::vector<Entry> entries;
  entries.reserve(rows_.size());
  for (const Row& row : rows_) entries.push_back({row.choiceId.toStdString(), row.label.toStdString()});
  return qtText(choiceLabel(entries, id.toStdString()));
}

}  // namespace plinkhaven::ui
