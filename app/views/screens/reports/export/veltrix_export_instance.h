#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "providers/extensions/export_delegate.h"
#include "print/print_node.h"

namespace vx::pdf {

// One export run: the delegate whose frame is exported, the room its pages give, the rasters its
// captures are painted from (each built once) and the keys of the captures and painted blocks.
class VeltrixExportInstance {
public:
  explicit VeltrixExportInstance(std::shared_ptr<const providers::ExportDelegate> delegate);

  const providers::ExportDelegate& delegate() const { return *delegate_; }
  // The page's area inside its margins, in points (540 x 738 on the report page).
  Room available() const;
  CaptureImages& captures() { return captures_; }

  // Records the keys of every capture and keyed painted block below `root`. A capture without a
  // key fails the run ("Capture must have a key to be exported"); a key met twice is a warning
  // naming it, and each of the two still draws its own content.
  void collectKeys(const NodePtr& root);
  // How many captures and keyed blocks carry `key`.
  int keyCount(const QString& key) const;
  const QStringList& warnings() const { return warnings_; }

private:
  std::shared_ptr<const providers::ExportDelegate> delegate_;
  CaptureImages captures_;
  std::map<QString, int> keys_;
  QStringList warnings_;
};

}  // namespace vx::pdf
