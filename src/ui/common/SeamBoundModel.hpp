// The one binding of a view model to its seams: a new or re-stated set of seams drops the model's
// subscriptions, lets it subscribe again and read everything once. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <vector>

#include "ui/common/AppStateSeams.hpp"

namespace plinkhaven::ui {

class SeamBoundModel : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(plinkhaven::ui::AppStateSeams* seams READ seams WRITE setSeams NOTIFY seamsChanged REQUIRED)

 public:
  ~SeamBoundModel() override;

  AppStateSeams* seams() const { return seams_; }
  void setSeams(AppStateSeams* seams);

 signals:
  void seamsChanged();

 protected:
  explicit SeamBoundModel(QObject* parent = nullptr);

  /// Drops the subscriptions kept so far; a model's own bind() calls it first.
  void unbind();
  /// Holds a subscription until the next unbind().
  void keep(QMetaObject::Connection subscription) { subscriptions_.push_back(std::move(subscription)); }

 private:
  /// Subscribes to the seams the model uses and reads them once.
  virtual void bindTo(AppStateSeams& seams) = 0;
  /// The seams lost their state (a hidden window lets go of it): drop what bindTo() kept of them.
  virtual void unbound() {}
  void rebind();

  QPointer<AppStateSeams> seams_;
  std::vector<QMetaObject::Connection> subscriptions_;
};

}  // namespace plinkhaven::ui
