#pragma once

// The channel analysis section: the clinic's information text of one channel and imbalance,
// chosen with two drop-downs, edited in the rich-text editor, saved, or put back to the service's
// default.

#include <QPointer>
#include <QVariant>
#include <memory>

#include "state/provider_watcher.h"
#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

namespace quill {
class QuillCanvas;
class QuillController;
}  // namespace quill

class AppDropdownField;
class AppForm;
class StateSlot;

class PreferencesChannelAnalysisSection : public PreferencesSection {
  Q_OBJECT
public:
  explicit PreferencesChannelAnalysisSection(const ScreenContext& context, QWidget* parent = nullptr);
  ~PreferencesChannelAnalysisSection() override;

  quill::QuillController* controller() const { return controller_.get(); }
  int index() const { return index_; }
  void chooseChannel(const QString& abbreviation);
  void chooseImbalance(const QString& sign);
  void save();
  void askRestore();

private:
  void rebuild();
  QWidget* buildContent(const QList<std::pair<QVariant, QString>>& channels);
  void select();
  void fillForm();
  static QCoro::Task<> store(QPointer<PreferencesChannelAnalysisSection> self, ScreenContext context, int index,
                             QString text);
  static QCoro::Task<> restore(QPointer<PreferencesChannelAnalysisSection> self, ScreenContext context, int index);

  std::unique_ptr<quill::QuillController> controller_;
  QPointer<quill::QuillCanvas> canvas_;
  AppForm* form_ = nullptr;
  StateSlot* slot_ = nullptr;
  AppDropdownField* channels_ = nullptr;
  QString channel_ = QStringLiteral("LU");
  QString sign_ = QStringLiteral("+");
  int index_ = 0;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
