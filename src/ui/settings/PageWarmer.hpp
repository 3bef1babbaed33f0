// Makes each page once after the window's first frame, unseen, outside the window and a piece per
// frame, then drops it: the first change of tab then finds the page's types, fonts and symbols
// loaded instead of loading them while the user waits. A page still being made when the warmer
// goes is dropped with it. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlIncubator>
#include <QQmlListProperty>
#include <QQuickWindow>

class QQmlComponent;

namespace plinkhaven::ui {

class PageWarmer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  /// The pages, in the order they are made.
  Q_PROPERTY(QQmlListProperty<QQmlComponent> pages READ pages CONSTANT)
  /// The window whose first frame starts the work.
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
  /// How many pages were made and dropped.
  Q_PROPERTY(int made READ made NOTIFY madeChanged)

 public:
  explicit PageWarmer(QObject* parent = nullptr);
  ~PageWarmer() override;

  QQmlListProperty<QQmlComponent> pages() { return {this, &pages_}; }
  QQuickWindow* window() const { return window_; }
  void setWindow(QQuickWindow* window);
  int made() const { return made_; }

 signals:
  void windowChanged();
  void madeChanged();

 private:
  class Incubator : public QQmlIncubator {
   public:
    explicit Incubator(PageWarmer& owner) : QQmlIncubator(Asynchronous), owner_(owner) {}

   protected:
    void statusChanged(Status status) override;

   private:
    PageWarmer& owner_;
  };

  void makeNext();
  void dropMade();

  QList<QQmlComponent*> pages_;
  QPointer<QQuickWindow> window_;
  Incubator incubator_{*this};
  bool started_ = false;
  int made_ = 0;
};

}  // namespace plinkhaven::ui
