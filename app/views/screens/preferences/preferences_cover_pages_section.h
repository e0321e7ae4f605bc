#pragma once

// The cover pages section: uploads a PDF as a new cover page, lists the clinic's cover pages,
// marks the default one, opens one for viewing and deletes one after asking.

#include <QPointer>

#include "data_layer/models/attachment.h"
#include "state/provider_watcher.h"
#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

class AppForm;
class AppText;
class FileUploadController;
class StateSlot;

class PreferencesCoverPagesSection : public PreferencesSection {
  Q_OBJECT
public:
  static constexpr int nameMaxLength = 50;
  static inline const QString coverFlag = QStringLiteral("report cover page");
  static inline const QString defaultSetting = QStringLiteral("default_cover_page_id");

  explicit PreferencesCoverPagesSection(const ScreenContext& context, QWidget* parent = nullptr);
  void setPreferences(const DatabasePreferencesMap& preferences) override;

  FileUploadController* upload() const { return upload_; }
  void browse();
  void addToList();
  void makeDefault(const vx::Attachment& cover);
  void view(const vx::Attachment& cover);
  void askDelete(const vx::Attachment& cover);

private:
  void rebuild();
  void renderList();
  void renderCaption();
  static QCoro::Task<> create(QPointer<PreferencesCoverPagesSection> self, ScreenContext context, QString base64,
                              QString name, std::optional<QString> extension, std::optional<QString> fileName);
  static QCoro::Task<> open(QPointer<PreferencesCoverPagesSection> self, QString id, QString name);

  FileUploadController* upload_ = nullptr;
  AppForm* form_ = nullptr;
  AppText* caption_ = nullptr;
  StateSlot* list_ = nullptr;
  QString listKey_;
  DatabasePreferencesMap preferences_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
