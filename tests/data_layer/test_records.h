/*
 * Defines three record types whose static fields() tuple pairs each JSON key with a member
 * pointer, and the base's fromJson and toJson walk that tuple. A record's constructor gives the
 * base its resource name and, where it has any, its relations, which are separate from the field
 * tuple. A relation that should also be read and written as nested data therefore needs an entry
 * in both places, under the same key. Members are optionals, so a missing or null key stays
 * distinct from a zero or an empty text.
 */
#pragma once

// Small records built on the record base, the way real records are: one field list drives both
// JSON conversions, equality is defaulted.

#include "data_layer/contracts/json_api_record.h"

namespace vx::test {

using data::field;
using data::RelationKind;

class TestPatient : public data::JsonApiRecord<TestPatient> {
public:
  // The exams relation is declared for requests only: no member or fields() entry holds exams, so
  // a patient's JSON never carries them.
  TestPatient()
      : JsonApiRecord(QStringLiteral("patients"),
                      {{QStringLiteral("exams"),
                        {QStringLiteral("exams"), RelationKind::hasMany, QStringLiteral("patient_uuid")}}}) {}
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<bool> isAnonymous = false;  // a code default; a fetched record holds what the server sent
  std::optional<vx::Timestamp> lastOpenedAt;

  // The tuple order is the order of the written keys, so moving an entry changes the output.
  static auto fields() {
    return std::tuple_cat(data::baseFields<TestPatient>(),
                          std::make_tuple(field<TestPatient>("first_name", &TestPatient::firstName),
                                          field<TestPatient>("last_name", &TestPatient::lastName),
                                          field<TestPatient>("is_anonymous", &TestPatient::isAnonymous),
                                          field<TestPatient>("last_opened_at", &TestPatient::lastOpenedAt)));
  }
  bool operator==(const TestPatient&) const = default;
};

class TestOverride : public data::JsonApiRecord<TestOverride> {
public:
  TestOverride() : JsonApiRecord(QStringLiteral("exam-imbalance-overrides")) {}
  std::optional<QString> meridian;
  std::optional<QString> state;
  static auto fields() {
    return std::tuple_cat(data::baseFields<TestOverride>(),
                          std::make_tuple(field<TestOverride>("meridian", &TestOverride::meridian),
                                          field<TestOverride>("state", &TestOverride::state)));
  }
  bool operator==(const TestOverride&) const = default;
};

// TestPatient and TestOverride must be defined above this class, because it holds them by value
// inside optionals and a list.
class TestExam : public data::JsonApiRecord<TestExam> {
public:
  TestExam()
      : JsonApiRecord(
            QStringLiteral("exams"),
            {{QStringLiteral("patient"),
              {QStringLiteral("patients"), RelationKind::belongsTo, QStringLiteral("patient_uuid")}},
             {QStringLiteral("imbalance-overrides"),
              {QStringLiteral("exam-imbalance-overrides"), RelationKind::hasMany, QStringLiteral("exam_uuid")}}}) {}
  std::optional<QString> method;
  std::optional<qint64> orbScore;
  std::optional<double> mean;
  std::optional<QStringList> tags;
  std::optional<TestPatient> patient;
  // Null means the reply had no such key or a null, while an empty list means that the server sent
  // one without entries.
  std::optional<QList<TestOverride>> imbalanceOverrides;

  static auto fields() {
    return std::tuple_cat(
        data::baseFields<TestExam>(),
        std::make_tuple(field<TestExam>("method", &TestExam::method), field<TestExam>("orb_score", &TestExam::orbScore),
                        field<TestExam>("mean", &TestExam::mean), field<TestExam>("tags", &TestExam::tags),
                        field<TestExam>("patient", &TestExam::patient),
                        field<TestExam>("imbalance-overrides", &TestExam::imbalanceOverrides)));
  }
  bool operator==(const TestExam&) const = default;
};

}  // namespace vx::test
