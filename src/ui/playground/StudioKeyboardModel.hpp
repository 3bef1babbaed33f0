// The on-screen keyboard of the playground: the key map's rows without the function row, laid out
// in the size the view is given, each key marked held while it is down by typing or by a preview.
// Made by StudioKeyboard; main thread.
#pragma once

#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"
#include "ui/playground/PlaygroundLists.hpp"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlListProperty>

#include <vector>

namespace plinkhaven::ui {

class StudioKeyboardModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
  Q_PROPERTY(double height READ height WRITE setHeight NOTIFY layoutChanged)
  /// One KeyRowList per row, the number row first.
  Q_PROPERTY(QQmlListProperty<plinkhaven::ui::KeyRowList> rows READ rowList CONSTANT)

 public:
  explicit StudioKeyboardModel(QObject* parent = nullptr);

  void bind(const KeyActivity& held);
  double width() const { return width_; }
  double height() const { return height_; }
  void setWidth(double width);
  void setHeight(double height);
  QQmlListProperty<KeyRowList> rowList();
  const std::vector<KeyRowList*>& rows() const { return rows_; }

 signals:
  void layoutChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void unbound() override { held_ = nullptr; }
  void refresh();
  void markHeld();

  const KeyActivity* held_ = nullptr;
  double width_ = 0;
  double height_ = 0;
  std::vector<KeyRowList*> rows_;
};

}  // namespace plinkhaven::ui
