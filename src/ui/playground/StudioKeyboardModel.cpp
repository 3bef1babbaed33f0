#include "ui/playground/StudioKeyboardModel.hpp"

#include "app/QtText.hpp"
#include "ui/playground/PlaygroundRules.hpp"

#include <set>

namespace plinkhaven::ui {

StudioKeyboardModel::StudioKeyboardModel(QObject* parent) : SeamBoundModel(parent) {
  for (size_t i = 0; i < keyboardRows().size(); ++i) {
    rows_.push_back(new KeyRowList(QStringLiteral("Keyboard row %1").arg(i + 1), this));
  }
}

void StudioKeyboardModel::bindTo(AppStateSeams& seams) { bind(seams.keys()); }

void StudioKeyboardModel::bind(const KeyActivity& held) {
  unbind();
  held_ = &held;
  // A press re-marks the keys; the layout and the labels stay.
  keep(held.onHeldChanged(this, [this] { markHeld(); }));
  refresh();
}

void StudioKeyboardModel::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  emit layoutChanged();
  refresh();
}

void StudioKeyboardModel::setHeight(double height) {
  if (height == height_) return;
  height_ = height;
  emit layoutChanged();
  refresh();
}

QQmlListProperty<KeyRowList> StudioKeyboardModel::rowList() {
  return {this, &rows_,
          [](QQmlListProperty<KeyRowList>* list) {
            return static_cast<qsizetype>(static_cast<std::vector<KeyRowList*>*>(list->data)->size());
          },
          [](QQmlListProperty<KeyRowList>* list, qsizetype index) {
            return static_cast<std::vector<KeyRowList*>*>(list->data)->at(static_cast<size_t>(index));
          }};
}

void StudioKeyboardModel::refresh() {
  const std::set<uint16_t> held = held_ ? held_->held() : std::set<uint16_t>();
  std::vector<std::vector<KeyRow>> keys(rows_.size());
  for (const KeyFrame& frame : layoutKeyboard(kStudioKeyboard, {width_, height_})) {
    if (frame.row >= keys.size()) continue;
    keys[frame.row].push_back({frame.code, frame.x, frame.y, frame.width, frame.height,
                               held.contains(frame.code), qtText(keyPreviewLabel(frame.code)),
                               QStringLiteral("playground.key.%1").arg(frame.code)});
  }
  for (size_t r = 0; r < rows_.size(); ++r) rows_[r]->set(std::move(keys[r]));
}

void StudioKeyboardModel::markHeld() {
  const std::set<uint16_t> held = held_ ? held_->held() : std::set<uint16_t>();
  for (KeyRowList* row : rows_) row->markHeld(held);
}

}  // namespace plinkhaven::ui
