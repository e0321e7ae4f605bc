// The actions of the visit drawers, the office visit's day and the report delivery against the
// stand-in, without widgets: what each sends, in which order, and what it leaves in the
// providers, also when a step fails.

#include <gtest/gtest.h>

#include "data_layer/cloud/cloud_access.h"
#include "login_provider_test.h"
#include "providers/current_patient_provider.h"
#include "providers/delivery_actions.h"
#include "providers/visit_actions.h"
#include "record_test_support.h"

using namespace vx;
using namespace vx::test;
using providers::currentPatientProvider;
using vx::standin::FaultStep;

namespace {

class VisitActions : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    // The relation is defined from both ends over patient_uuid: a patient lists its complaints,
    // and a complaint points to its patient.
    standin->defineRelation("patients", "chief-complaints", {"patient-chief-complaints", "hasMany", "patient_uuid"});
    standin->defineRelation("patient-chief-complaints", "patient", {"patients", "belongsTo", "patient_uuid"});
    standin->put("api/v1", "patients", Json{{"first_name", "Ann"}, {"last_name", "Lee"}}, "p-1");
    openPatient();
  }
  // Patient p-1, without an e-mail address, is the current patient.
  void openPatient() {
    auto open = std::make_shared<Patient>();
    open->id = QStringLiteral("p-1");
    open->firstName = QStringLiteral("Ann");
    // Sets the provider directly, without a request. The record has no e-mail and no complaints,
    // so either one found later came from an action.
    container->notifier(currentPatientProvider).set(open);
  }
  // Without an id the complaint is a new one and is saved by POST; with an id it is saved by
  // PATCH. The owner carries only its id.
  PatientChiefComplaint complaint(std::optional<QString> id, const char* symptoms) {
    PatientChiefComplaint c;
    c.id = std::move(id);
    Patient owner;
    owner.id = QStringLiteral("p-1");
    c.patient = owner;
    c.symptoms = QString::fromUtf8(symptoms);
    c.rating = 3;
    return c;
  }
  // "METHOD path" of every request the stand-in saw, in order.
  std::vector<std::string> requestLine() const {
    // Holds the path without the query; tests that care about parameters read them from the
    // request itself.
    std::vector<std::string> out;
    for (const auto& r : standin->requests()) out.push_back(r.method + " " + r.path);
    return out;
  }
};

}  // namespace

TEST_F(VisitActions, ASavedComplaintIsSentThenItsPatientLoadsAgainWithItsComplaintsAsTheCurrentPatient) {
  // The record the PATCH case updates. Its text "old" must be replaced.
  const std::string stored =
      standin->put("api/v1", "patient-chief-complaints", Json{{"patient_uuid", "p-1"}, {"symptoms", "old"}});
  struct Case {
    std::optional<QString> id;
    const char* method;
    std::string path;
  };
  const Case cases[] = {{std::nullopt, "POST", "/api/v1/patient-chief-complaints"},
                        {QString::fromStdString(stored), "PATCH", "/api/v1/patient-chief-complaints/" + stored}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    standin->clearRequests();
    // The method name doubles as the symptoms text. Each case thus saves a text of its own, and
    // finding it later proves that the reload came after the save.
    const providers::ChiefComplaintSave saved =
        run(providers::saveChiefComplaint(*container, complaint(c.id, c.method)));

    const auto requests = standin->requests();
    // Exactly two, in this order: a reload sent before the save would return the patient without
    // the new complaint.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, c.method);
    EXPECT_EQ(requests[0].path, c.path);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/api/v1/patients/p-1");
    // Without this include the reloaded patient would not be asked for with its complaints.
    EXPECT_NE(requests[1].param("include").value_or("").find("chief-complaints"), std::string::npos);
    // The complaint knows its id, and the current patient is the one loaded, holding it.
    ASSERT_TRUE(saved.complaint.id.has_value());
    const providers::CurrentPatientRecord current = container->read(currentPatientProvider);
    ASSERT_TRUE(current && current->chiefComplaints);
    EXPECT_EQ(*current, saved.patient);
    // By the second case the patient holds two complaints, the one created by POST and the one
    // just patched, so the search goes by id and text and not by position.
    bool found = false;
    for (const PatientChiefComplaint& held : *current->chiefComplaints)
      found |= held.id == saved.complaint.id && held.symptoms == QString::fromUtf8(c.method);
    EXPECT_TRUE(found);
  }
}

TEST_F(VisitActions, ARefusedComplaintLoadsNothingAndLeavesTheCurrentPatient) {
  standin->scriptFaults("POST", "/api/v1/patient-chief-complaints", {FaultStep::reply(422, R"({"message":"No."})")});
  // Kept to compare with afterwards: a refused save must leave this record in place.
  const providers::CurrentPatientRecord before = container->read(currentPatientProvider);

  EXPECT_TRUE(failure(providers::saveChiefComplaint(*container, complaint(std::nullopt, "new"))));

  // The POST stands alone: after the 422 no reload follows.
  EXPECT_EQ(requestLine(), std::vector<std::string>{"POST /api/v1/patient-chief-complaints"});
  EXPECT_EQ(container->read(currentPatientProvider), before);
}

TEST_F(VisitActions, AnEntryOfTheDayDeletesTheRecordOfItsType) {
  struct Case {
    const char* type;
    const char* resource;
  };
  // Entry types and resources are not one to one: patient image, mugshot and attachment all delete
  // from patient-attachments.
  const Case cases[] = {{"note", "notes"},
                        {"treatment plan", "treatment-plans"},
                        {"graph", "exams"},
                        {"patient image", "patient-attachments"},
                        {"mugshot", "patient-attachments"},
                        {"attachment", "patient-attachments"},
                        {"complaint snapshot", "patient-chief-complaint-snapshots"},
                        {"location indication", "patient-location-indications"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Each case deletes a record of its own, so the expected path ends in an id that still exists.
    const std::string id = standin->put("api/v1", c.resource, Json{{"patient_uuid", "p-1"}});
    standin->clearRequests();
    EXPECT_TRUE(run(providers::deleteVisitRecord(*container, QString::fromUtf8(c.type), QString::fromStdString(id),
                                                 Timestamp::nowUtc(), QStringLiteral("p-1"))));
    EXPECT_EQ(requestLine(), std::vector<std::string>{"DELETE /api/v1/" + std::string(c.resource) + "/" + id});
  }
  standin->clearRequests();
  // A type outside the table is answered with false before anything is sent.
  EXPECT_FALSE(run(providers::deleteVisitRecord(*container, QStringLiteral("letter"), QStringLiteral("x-1"),
                                                Timestamp::nowUtc(), QStringLiteral("p-1"))));
  EXPECT_TRUE(standin->requests().empty());
}

TEST_F(VisitActions, AReportEmailRecordsItsDeliveryOnlyWhenSentAndOnlyForAReport) {
  struct Case {
    const char* type;
    bool sent;
    bool updatePatientEmail;
    std::vector<std::string> requests;
    // Compared with the stored exam, not with the reply.
    const char* deliveredVia;  // on the exam afterwards; null: not delivered
  };
  const std::string mail = "POST /api/v1/send-email-report";
  const std::string record = "POST /api/v1/exams/vx-actions/update-delivery-info";
  // Row one sends the mail and then records the delivery. Row two is sent but is no report, so
  // nothing is recorded. In row three the service reports the mail as not sent, so neither the
  // delivery nor the new address is kept.
  const Case cases[] = {{"report", true, true, {mail, record}, "email"},
                        {"compare", true, false, {mail}, nullptr},
                        {"report", false, true, {mail}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.sent ? " sent" : " not sent"));
    // A new exam for each case, so a delivered_via stored by an earlier case cannot show up here.
    const std::string exam = standin->put("api/v1", "exams", Json{{"patient_uuid", "p-1"}});
    standin->setEmailReportsSent(c.sent);
    // The first case leaves its address on the current patient; opening the patient again removes
    // it.
    openPatient();
    standin->clearRequests();
    EmailReport::Message message;
    message.mailTo = QStringLiteral("ann@example.org");
    message.type = QString::fromUtf8(c.type);
    message.base64Report = QStringLiteral("UERG");
    message.updatePatientEmail = c.updatePatientEmail;
    message.patientId = QStringLiteral("p-1");

    const bool sent = run(providers::sendReportEmail(*container, message, QStringList{QString::fromStdString(exam)}));

    EXPECT_EQ(sent, c.sent);
    auto lines = requestLine();
    for (auto& line : lines)  // the plain route is answered wherever it is asked under the service
      if (line.ends_with("/send-email-report")) line = mail;
    // The order counts too: the delivery is recorded after the mail.
    EXPECT_EQ(lines, c.requests);
    const auto stored = standin->store().find("api/v1", "exams", exam);
    ASSERT_TRUE(stored.has_value());
    // An exam without the attribute reads as "", which is what a null deliveredVia expects.
    EXPECT_EQ(stored->attributes.value("delivered_via", ""), c.deliveredVia ? c.deliveredVia : "");
    // The address reaches the current patient only if the mail was sent and the update was asked
    // for. Row two lacks the request, row three the sending.
    EXPECT_EQ(container->read(currentPatientProvider)->email,
              c.sent && c.updatePatientEmail ? std::optional(message.mailTo) : std::nullopt);
  }
}

TEST_F(VisitActions, ADeliveryOfNoExamSendsNothing) {
  // An empty exam list ends the action without a request, and without an error.
  run(providers::recordReportDelivery({}, QStringLiteral("print")));
  EXPECT_TRUE(standin->requests().empty());
}
