#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "data_layer/models/exam.h"
#include "data_layer/models/meridian_information.h"
#include "views/screens/patient/graph/views/graph_view_base.h"
#include "views/screens/patient/graph/views/info_graph_findings.h"

class QScrollArea;

namespace vx::views::quill {
class QuillDeltaRenderer;
}

namespace vx::views::graphs {

// The "Info" tab: the findings page of an exam as read-only, selectable rich text, from its
// analysis (with the machine's EAM flag, off when never stored) and the clinic's channel texts.
class InfoGraph : public GraphViewBase {
  Q_OBJECT
public:
  InfoGraph(const ScreenContext& context, std::shared_ptr<const Exam> exam, QWidget* parent = nullptr);

  // The findings document shown, as delta JSON text (empty before the data is there).
  const QString& findingsJson() const { return findingsJson_; }
  quill::QuillDeltaRenderer* renderer() const { return renderer_; }
  // "No exam found " and the exam's attributes, for an exam without id.
  static QString noExamText(const Exam& exam);

protected:
  void rebuild() override;

private:
  std::shared_ptr<const Exam> exam_;
  QScrollArea* scroll_;
  quill::QuillDeltaRenderer* renderer_;
  std::optional<QList<reference::MeridianInformation>> entriesUsed_;
  InfoGraphMeridiansData data_;
  QString findingsJson_;
};

}  // namespace vx::views::graphs
