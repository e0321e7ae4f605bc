// The measuring order of the exam points, the form's field keys and focus order, and the typing
// rule of its fields.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_points_order.h"

using namespace vx;
using namespace vx::exam;
using providers::ExamMode;

// A point reads side, channel and point number. "pairs" takes both sides of a channel before the
// next one; "anatomical" takes the left hand, right hand, left foot and right foot in turn.
// Joining a list with spaces checks its content and order in a single comparison.
TEST(MeasuringOrder, PointListsOfEachModeAndOrder) {
  struct Case {
    ExamMode mode;
    const char* order;
    QString points;
  };
  const Case cases[] = {
      {ExamMode::source, "pairs",
       "L|LU|9 R|LU|9 L|PC|7 R|PC|7 L|HT|7 R|HT|7 L|SI|4 R|SI|4 L|TE|4 R|TE|4 L|LI|4 R|LI|4 L|SP|3 R|SP|3 L|LR|3 "
       "R|LR|3 "
       "L|KI|3 R|KI|3 L|BL|64 R|BL|64 L|GB|40 R|GB|40 L|ST|42 R|ST|42"},
      {ExamMode::source, "anatomical",
       "L|LU|9 L|PC|7 L|HT|7 L|SI|4 L|TE|4 L|LI|4 R|LU|9 R|PC|7 R|HT|7 R|SI|4 R|TE|4 R|LI|4 L|SP|3 L|LR|3 L|KI|3 "
       "L|BL|64 L|GB|40 L|ST|42 R|SP|3 R|LR|3 R|KI|3 R|BL|64 R|GB|40 R|ST|42"},
      {ExamMode::jingWell, "pairs",
       "L|LU|11 R|LU|11 L|LI|1 R|LI|1 L|PC|9 R|PC|9 L|TE|1 R|TE|1 L|HT|9 R|HT|9 L|SI|1 R|SI|1 L|SP|1 R|SP|1 L|LR|1 "
       "R|LR|1 L|ST|45 R|ST|45 L|GB|44 R|GB|44 L|KI|P R|KI|P L|BL|67 R|BL|67"},
      // Any order word but "pairs" is anatomical; any mode but source measures the Jing-Well points.
      {ExamMode::screening, "",
       "L|LU|11 L|LI|1 L|PC|9 L|TE|1 L|HT|9 L|SI|1 R|LU|11 R|LI|1 R|PC|9 R|TE|1 R|HT|9 R|SI|1 L|SP|1 L|LR|1 L|ST|45 "
       "L|GB|44 L|KI|P L|BL|67 R|SP|1 R|LR|1 R|ST|45 R|GB|44 R|KI|P R|BL|67"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(NewExamPointsOrder::pointList(c.mode, QString::fromLatin1(c.order)).join(QLatin1Char(' ')), c.points);
  }
  // The side is given as a flag, true for left, so false with "KI" finds "R|KI|P". The last part
  // of a point is text and need not be a number.
  EXPECT_EQ(NewExamPointsOrder::point(ExamMode::jingWell, "pairs", false, "KI"), QStringLiteral("R|KI|P"));
  EXPECT_EQ(pointDisplayName("R|KI|P"), QStringLiteral("KI P"));
  try {
    // "EX" is in neither list. The lookup has to throw, with the side and channel in the message,
    // and ADD_FAILURE catches the case where it returns normally.
    NewExamPointsOrder::point(ExamMode::source, "pairs", true, "EX");
    ADD_FAILURE() << "no exception";
  } catch (const PointNotFound& e) {
    EXPECT_STREQ(e.what(), "Point L|EX not found on NewExamPointsOrder list");
  }
}

TEST(MeasuringOrder, TheFormGoesThroughItsFieldsInMeasuringOrder) {
  struct Case {
    ExamMode mode;
    bool screening;
    const char* order;
    QString from;
    QString to;
  };
  // The anatomical cases sit on the seams: left LI is the last field of the left hand and leads to
  // right LU, and right LI ends the hands and leads to left SP on the foot. In a screening layout
  // the keys start with "screening_".
  const Case cases[] = {
      {ExamMode::source, false, "pairs", "ExamMode.source_LU_hand_left", "ExamMode.source_LU_hand_right"},
      {ExamMode::source, false, "anatomical", "ExamMode.source_LI_hand_left", "ExamMode.source_LU_hand_right"},
      {ExamMode::source, false, "anatomical", "ExamMode.source_LI_hand_right", "ExamMode.source_SP_foot_left"},
      {ExamMode::jingWell, true, "anatomical", "screening_ExamMode.jingWell_SI_hand_left",
       "screening_ExamMode.jingWell_LU_hand_right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.toStdString());
    MeasurementFormModel form;
    form.setLayout(c.mode, c.screening, c.order);
    form.focusField(c.from);
    ASSERT_EQ(form.focusedKey(), c.from);
    // Attached after focusField, so the one signal counted belongs to nextFocus.
    QSignalSpy gained(&form, &MeasurementFormModel::focusGained);
    EXPECT_TRUE(form.nextFocus());
    EXPECT_EQ(form.focusedKey(), c.to);
    EXPECT_EQ(gained.count(), 1);
  }

  // Screening: six columns; the last field is the right sixth channel in both orders.
  for (const char* order : {"pairs", "anatomical"}) {
    MeasurementFormModel form;
    form.setLayout(ExamMode::source, true, order);
    EXPECT_EQ(form.fieldKeys().size(), 12);
    EXPECT_EQ(form.fieldKeys().last(), QStringLiteral("screening_ExamMode.source_LI_hand_right"));
    EXPECT_TRUE(form.isLastField(QStringLiteral("screening_ExamMode.source_LI_hand_right")));
    form.focusField(form.fieldKeys().last());
    // There is no wrapping round at the end: nextFocus returns false on the last field.
    EXPECT_FALSE(form.nextFocus());
  }
}

TEST(MeasuringOrder, TypingAcceptsUpToThreeDigitsWithinTheScale) {
  struct Case {
    const char* before;
    const char* typed;
    bool fullScale;
    const char* kept;
  };
  // A refused edit gives back the text from before it. "150" is kept on the full scale and refused
  // on the half scale; "1000" has too many digits, "201" is beyond the full scale and "7a" is not
  // a number. Empty text is accepted, so a field can be cleared.
  const Case cases[] = {
      {"15", "150", false, "15"}, {"15", "150", true, "150"}, {"100", "1000", true, "100"}, {"", "100", false, "100"},
      {"20", "201", true, "20"},  {"7", "7a", false, "7"},    {"12", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.typed);
    EXPECT_EQ(MeasurementFormModel::acceptEdit(c.before, c.typed, c.fullScale), QString::fromLatin1(c.kept));
  }
}

TEST(MeasuringOrder, EmptyFieldsAreFoundLeftRowFirstAndMarkedByValidation) {
  MeasurementFormModel form;
  form.setLayout(ExamMode::source, false, "pairs");
  EXPECT_FALSE(form.isDirty());
  for (const QString& key : form.fieldKeys()) form.setFieldValue(key, QStringLiteral("50"));
  EXPECT_TRUE(form.validate());
  // An empty string and no value at all both count as an empty field.
  form.setFieldValue("ExamMode.source_ST_foot_left", QString());
  form.setFieldValue("ExamMode.source_LU_hand_right", std::nullopt);
  EXPECT_TRUE(form.isDirty());
  EXPECT_FALSE(form.validate());
  // Right LU comes second in measuring order and left ST second to last, yet left ST is reported,
  // because the whole left row is searched before the right one.
  EXPECT_EQ(form.firstEmptyField(), QStringLiteral("ExamMode.source_ST_foot_left"));
  EXPECT_TRUE(form.field("ExamMode.source_LU_hand_right")->error.has_value());
  EXPECT_FALSE(form.field("ExamMode.source_LU_hand_left")->error.has_value());
  // Resetting removes the values and also the error marks that validate() left behind.
  form.reset();
  EXPECT_FALSE(form.isDirty());
  EXPECT_FALSE(form.field("ExamMode.source_LU_hand_right")->error.has_value());
}
