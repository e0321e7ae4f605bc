#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "views/shared/forms/app_form.h"
#include "views/shared/overlays/card.h"

namespace vx::views {
class AppButton;
class AppText;
class AppTextField;
}  // namespace vx::views

namespace vx::exam {

class ProbeNameDialog;

// The probe-name dialog as the practitioner sees it: the title ("Add Probe " and the probe's name,
// or "Edit Probe Name"), the explanation, the field "friendlyName" with its error line, and
// "Cancel" and "Save". Names from a probe are shown as plain text.
class UpdateProbeNameDialog : public views::Card {
  Q_OBJECT
public:
  explicit UpdateProbeNameDialog(std::shared_ptr<ProbeNameDialog> dialog, QWidget* parent = nullptr);

  const std::shared_ptr<ProbeNameDialog>& dialog() const { return dialog_; }
  views::AppTextField* field() const { return field_; }
  views::AppButton* saveButton() const { return save_; }
  views::AppButton* cancelButton() const { return cancel_; }
  views::AppText* titleView() const { return title_; }

  QSize sizeHint() const override;

private:
  void showDialogState();

  std::shared_ptr<ProbeNameDialog> dialog_;
  views::AppForm form_;
  views::AppText* title_;
  views::AppTextField* field_;
  views::AppButton* cancel_;
  views::AppButton* save_;
  bool busy_ = false;
};

}  // namespace vx::exam
