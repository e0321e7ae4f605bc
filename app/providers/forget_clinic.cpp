/*
 * Drops the stored clinic credentials before any navigation, so the removal happens even without a
 * navigator.
 */
#include "providers/forget_clinic.h"

#include "data_layer/models/clinic_credentials.h"
#include "providers/route_names.h"

namespace vx::providers {

void forgetClinic(Navigator* navigator) {
  ClinicCredentials::forgetStored();
  if (navigator) navigator->goNamed(routes::accountLogin);
}

}  // namespace vx::providers
