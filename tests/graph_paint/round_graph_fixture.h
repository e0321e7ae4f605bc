#pragma once

// Exams, analyses and renders shared by the round-graph, ratios and musculoskeletal tests.
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/graph/graph_data_builder.h"

namespace vx::test {

// An analysed exam with everything the graphs draw.
struct AnalysedExam {
  QString name;  // "fixture" or "screening"
  std::shared_ptr<const Exam> exam;
  std::shared_ptr<const Patient> patient;
  std::shared_ptr<const GraphDataBuilder> data;
};

// The measured fixture exam of a woman of 35, and a screening exam (hand channels only).
AnalysedExam fixtureExam(bool eam = false, const QString& gender = QStringLiteral("F"));
AnalysedExam screeningExamAnalysed();
std::vector<AnalysedExam> bothExams();

// The bundled Inter faces and the build's asset folder, once per run.
void useBundledAssets();

// `paint` into a white image of that size (logical pixels, 96 dpi).
QImage render(QSizeF size, const std::function<void(QPainter&, const QRectF&)>& paint);

// How many pixels of the image (inside `area`) are within `tolerance` of `color` on each channel.
int countNear(const QImage& image, QColor color, int tolerance = 6, QRect area = {});

}  // namespace vx::test
