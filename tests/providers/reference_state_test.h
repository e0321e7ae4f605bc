#pragma once

// The fixture of the reference-screen state suites: the provider container on the cloud stand-in
// (LoginProviderTest), the reference channels, point texts and protocols on the stand-in, and a
// small reference image database written with the generator's writer under a test key.

#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "body_reference_support.h"
#include "database_writer.h"
#include "login_provider_test.h"
#include "pictures.h"
#include "providers/current_patient_provider.h"

namespace vx::test {

class ReferenceStateTest : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    ASSERT_TRUE(assets.isValid());
    openReferenceDatabases(assets.path(), nullptr);
    writePictures();
    standin->defineRelation("meridians", "point-function-to-point-info",
                            {"point-function-to-point-info", "hasMany", "meridian_uuid"});
    for (const char* name : {"LU", "KI", "CV", "EX"}) {
      const bool functions = std::string(name) == "LU";
      meridianIds.push_back(standin->put("api/landlord", "meridians",
                                         Json{{"name", name}, {"point_count", 9}, {"has_functions", functions}}));
    }
    standin->put("api/landlord", "point-function-to-point-info",
                 Json{{"meridian_uuid", meridianIds[0]},
                      {"function_name", "Source Point"},
                      {"point_name", "LU 9"},
                      {"chinese_name", "Taiyuan"}});
    standin->put("api/landlord", "point-information",
                 Json{{"point_name", "LU 9"}, {"chinese_name", "Taiyuan"}, {"additional_info", nullptr}});
    standin->put("api/landlord", "point-information",
                 Json{{"point_name", "Yintang"}, {"chinese_name", "Yintang"}, {"additional_info", "Extra Meridian"}});
    standin->put("api/landlord", "point-information",
                 Json{{"point_name", "Auriculo_Point Zero"}, {"additional_info", "Auricular"}});
  }
  void TearDown() override {
    // Lookups still waiting for their 100 ms end, so none is left suspended.
    clock.advance(std::chrono::seconds(1));
    LoginProviderTest::TearDown();
    closeReferenceDatabases();
  }

  // Encoded once per size for the whole run (a 2048 x 2048 picture takes a while).
  static QByteArray png(int width, int height) {
    static std::map<std::pair<int, int>, QByteArray> encoded;
    QByteArray& bytes = encoded[{width, height}];
    if (bytes.isEmpty()) {
      QImage image(width, height, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      bytes = reference_assets::encodePng(image);
    }
    return bytes;
  }
  // Every picture the suites ask for: the point charts at the generator's 2048 x 2048, the others
  // small; the rows place "LU 9" at (1024, 512) on the left chart (mirrored from the right) at
  // zoom 150.
  void writePictures() {
    QList<reference_assets::Picture> pictures;
    for (const char* name :
         {"ChannelMaleLightLeft-LU", "ChannelMaleLightRight-LU", "ChannelMaleDarkLeft-LU",
          "MeasurementMaleJingWellLight-KI", "AuriculoLightLeft_Shen_Men", "ExtraPointsMaleLightLeft-Yintang"})
      pictures << reference_assets::Picture{name, png(2048, 2048)};
    for (const char* name :
         {"ChartJingWellMaleDark", "ChartJingWellMaleLight", "ChartJingWellFemaleDark", "ChartJingWellFemaleLight",
          "MusculotendinoFemale-LU", "MusculotendinoMale-LU", "MusculotendinoFemale-KI", "EnergyMovement-LU9",
          "ChannelMaleLightTransparent-LU", "ChannelFemaleDarkTransparent-LU", "InternalPathways-LU",
          "ChannelMaleLightLeft-Point Zero", "AuriculoLightLeft_Point_Zero", "AuriculoLightLeft_LU_9",
          "ChannelMaleLightLeft-GB 44", "Anatomy-LU9"})
      pictures << reference_assets::Picture{name, png(40, 30)};
    pictures << reference_assets::Picture{"InternalPathways-KI", png(400, 300)};
    const QList<reference_assets::PointRow> rows{{"LU 9", "M", "LU", "body", 1024, 512, 150, 0, 0},
                                                 {"LU 1", "M", "LU", "body", 1900, 300, 200, 0, 0},
                                                 {"LU 1", "F", "LU", "body", 1900, 300, 200, 0, 0}};
    writeImageFixture(assets.path(), pictures, rows);
  }

  // Opens a patient with these settings (none: the attribute is absent).
  void openPatient(std::optional<QString> gender, std::optional<QString> skinTone) {
    auto patient = std::make_shared<Patient>();
    patient->id = QStringLiteral("patient-1");
    patient->gender = std::move(gender);
    patient->skinTone = std::move(skinTone);
    container->notifier(providers::currentPatientProvider).set(patient);
  }

  QTemporaryDir assets;
  std::vector<std::string> meridianIds;
};

}  // namespace vx::test
