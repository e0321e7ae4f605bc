#pragma once

// What the report screens and the PDF export read of a stored file. Nothing here knows a widget;
// failures of the service are passed on as its exceptions.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace vx::providers {

// The bytes of the stored file of attachment `attachmentId` (the service sends them as base64).
QCoro::Task<QByteArray> fetchAttachmentContent(QString attachmentId);

}  // namespace vx::providers
