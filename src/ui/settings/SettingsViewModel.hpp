// What the settings window's frame shows: the header texts, the sidebar's tabs, the sound status and
// which page the selected tab shows; and the frame's actions. Made by SettingsView for the window's
// life; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <vector>

#include "app/RowModel.hpp"
#include "app/SettingsCommit.hpp"
#include "ui/common/SeamBoundModel.hpp"
#include "ui/common/ViewSeams.hpp"

namespace plinkhaven::ui {

struct SettingsTabRow {
  QString tab;
  QString section;
  /// The first tab of its section, which the section's heading stands above.
  bool sectionStart = false;
  bool selected = false;
  bool operator==(const SettingsTabRow&) const = default;
};

/// The sidebar's six tabs in order; `selected` on the one whose name is the selected tab.
class SettingsTabList : public RowList<SettingsTabRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The tab list belongs to SettingsViewModel.")

 public:
  using Row = SettingsTabRow;
  explicit SettingsTabList(QObject* parent = nullptr);
  void set(std::vector<Row> rows) { replace(std::move(rows)); }
};

class SettingsViewModel : public plinkhaven::ui::SeamBoundModel {
  Q_OBJECT
  QML_ELEMENT
  /// The selected tab verbatim; changes only when the selected tab does.
  Q_PROPERTY(QString title READ title NOTIFY tabChanged)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY tabChanged)
  Q_PROPERTY(Page page READ page NOTIFY tabChanged)
  Q_PROPERTY(plinkhaven::ui::SettingsTabList* tabs READ tabs CONSTANT)
  Q_PROPERTY(QString soundStatus READ soundStatus NOTIFY soundStatusChanged)
  Q_PROPERTY(QString closeHelp READ closeHelp CONSTANT)

 public:
  /// The page a tab shows, in the order of SettingsPage.
  enum class Page { Playground, General, Sound, Visualizer, Extras, About };
  Q_ENUM(Page)

  explicit SettingsViewModel(QObject* parent = nullptr);

  void bind(SettingsCommit& commit, const StatusSource& status, WindowFrame& frame);

  QString title() const { return title_; }
  QString subtitle() const { return subtitle_; }
  Page page() const { return page_; }
  SettingsTabList* tabs() const { return tabs_; }
  QString soundStatus() const { return soundStatus_; }
  QString closeHelp() const;

  /// The page a tab name shows.
  Q_INVOKABLE plinkhaven::ui::SettingsViewModel::Page pageOf(const QString& tab) const;
  Q_INVOKABLE void selectTab(const QString& tab);
  /// One settings commit, without the popover's feedback sound.
  Q_INVOKABLE void setEnabled(bool enabled);
  Q_INVOKABLE void dismissError();

 signals:
  void tabChanged();
  void soundStatusChanged();

 private:
  void bindTo(AppStateSeams& seams) override;
  void refreshTab();
  void refreshStatus();

  SettingsCommit* commit_ = nullptr;
  const StatusSource* status_ = nullptr;
  WindowFrame* frame_ = nullptr;
  SettingsTabList* tabs_;
  QString title_;
  QString subtitle_;
  Page page_ = Page::About;
  QString soundStatus_;
};

}  // namespace plinkhaven::ui
