#pragma once

// Exporting a screen's printed content: a frame registers, under its id and for as long as its
// view lives, a builder of its content (which awaits the pictures it prints); the export looks the
// frame up, runs the builder once for a new run and hands back the content with its run.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "providers/extensions/export_delegate.h"
#include "print/pdf_export_error.h"
#include "print/print_node.h"
#include "views/screens/reports/export/veltrix_export_instance.h"

namespace vx::pdf {

// Builds a frame's content for a run. Give a function or a lambda without captures: a coroutine
// lambda's captures are gone after its first suspension.
using FrameBuilder = std::function<QCoro::Task<NodePtr>(std::shared_ptr<VeltrixExportInstance>)>;

class PdfExportFrame : public providers::ExportFrame {
public:
  explicit PdfExportFrame(FrameBuilder build) : build_(std::move(build)) {}
  QCoro::Task<NodePtr> build(std::shared_ptr<VeltrixExportInstance> run) const { return build_(std::move(run)); }

private:
  FrameBuilder build_;
};

// Registers `build` as the frame `id` of `delegate` while `owner` lives.
void registerPdfFrame(providers::ExportDelegate& delegate, const QString& id, const QObject* owner, FrameBuilder build);

struct PdfContent {
  NodePtr root;
  std::shared_ptr<VeltrixExportInstance> run;
};

// The content of the frame `id`: fails with "No frame with id " + id + " found" when none is
// registered, "No children found" when it builds nothing, and "Capture must have a key to be
// exported" for a capture without a key.
QCoro::Task<PdfContent> veltrixExportToPdfWidget(std::shared_ptr<const providers::ExportDelegate> delegate, QString id);

}  // namespace vx::pdf
