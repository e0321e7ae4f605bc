#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/report_preset.h"
#include "state/state.h"

namespace vx::providers {

// The template editor's form: field name to value. A field that is missing, null or an empty
// text has no value.
using ReportTemplateForm = QVariantMap;

// The clinic's report templates with their cover pages (the first page of up to 100). The
// operations keep the loaded list in step with the service by publishing changed copies, without
// fetching; a failed request publishes nothing and passes its error on.
class ReportTemplates : public state::AsyncNotifier<QList<ReportPreset>> {
public:
  QCoro::Task<QList<ReportPreset>> build(state::Ref ref);

  // Deletes the listed template with that id and publishes the list without it; nothing for an
  // id that is not listed or while no list is loaded.
  QCoro::Task<> destroy(QString templateId);
  // Without an id creates a template of that name (every section off) and publishes it first in
  // the list, yielding its id; with the id of a listed template renames it in place, yielding
  // none. Both clear "is_default". None, sending nothing, while no list is loaded or for an id
  // that is not listed.
  QCoro::Task<std::optional<QString>> saveName(QString name, std::optional<QString> templateId = std::nullopt);
  // Saves the editor's form: the sections by their form fields ("graphs_five_elements" sets
  // "graphs_5_elements"; a field without a value is off), "is_default" cleared, the cover page
  // chosen or, without one, removed. A new template (named by the form's "name", else "New
  // Template") is created and published last; a listed one is updated in place.
  QCoro::Task<> saveContent(ReportTemplateForm form, std::optional<QString> templateId = std::nullopt);
  // Stamps the template as used now (UTC) on the service; the loaded list is not changed.
  // Nothing is sent while no list is loaded.
  QCoro::Task<> updateLastUsedAt(ReportPreset preset);
};

inline const auto reportTemplatesProvider =
    state::asyncProvider<ReportTemplates>("reportTemplatesProvider", state::Lifetime::released);

}  // namespace vx::providers
