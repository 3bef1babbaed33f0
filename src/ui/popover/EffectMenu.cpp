#include "ui/popover/EffectMenu.hpp"

#include <vector>

#include "app/QtText.hpp"
#include "settings/EffectOptions.hpp"
#include "ui/popover/PopoverRules.hpp"

namespace plinkhaven::ui {

EffectMenu::EffectMenu(std::string category, std::string title, QObject* parent)
    : QObject(parent),
      category_(std::move(category)),
      title_(std::move(title)),
      options_(new EffectOptionList(this)) {}

QString EffectMenu::category() const { return qtText(category_); }

QString EffectMenu::title() const { return qtText(title_); }

QString EffectMenu::volumeText() const { return qtText(volumeItemText(title_)); }

void EffectMenu::show(const AppSettings& settings) {
  const std::string& current = category_ == "mouse" ? settings.mouseEffect : settings.enterEffect;
  const std::vector<EffectOption> offered = rowOptions(category_, effectOptions(category_, settings));
  std::vector<EffectOptionList::Row> rows;
  for (const EffectOption& option : offered) {
    rows.push_back({qtText(option.id), qtText(option.label), option.id == current});
  }
  options_->set(std::move(rows));
  const QString label = qtText(currentLabel(offered, current));
  const QString value = qtText(accessibleValue(offered, current));
  if (label == label_ && value == value_) return;
  label_ = label;
  value_ = value;
  emit changed();
}

}  // namespace plinkhaven::ui
