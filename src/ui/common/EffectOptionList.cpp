#include "ui/common/EffectOptionList.hpp"

namespace plinkhaven::ui {

namespace {

const RowRole<EffectOptionRow> kEffectOptionRoles[] = {
    {"optionId", [](const EffectOptionRow& row) -> QVariant { return row.optionId; }},
    {"label", [](const EffectOptionRow& row) -> QVariant { return row.label; }},
    {"current", [](const EffectOptionRow& row) -> QVariant { return row.current; }},
};

}  // namespace

EffectOptionList::EffectOptionList(QObject* parent) : RowList(kEffectOptionRoles, parent) {}

}  // namespace plinkhaven::ui
