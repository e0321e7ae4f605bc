/*
 * Checks how print text styles turn into PDF fonts and how link addresses are carried in labels.
 * One table of cases drives two tests: the first asks resolvePdfTextStyle for the face and the
 * font, the second writes a PDF with a page per case and lets a reader name the font used there.
 * Inter faces stay loaded for the life of the process and interFontFileReads counts across tests,
 * so the tests that use this counter are written to hold whatever ran before them. The fixture
 * sets the asset root before a test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <optional>

#include "pdf_tools.h"
#include "print/pdf_fonts.h"
#include "utils/sqlite/database_settings.h"

namespace vx::pdf {
namespace {

using print::PrintFontStyle;
using print::PrintTextDecoration;
using print::PrintTextStyle;

// An empty family or weight leaves the attribute unset, which differs from passing a default:
// "InterItalic" without a weight takes its face from the name alone.
PrintTextStyle style(std::optional<QString> family, std::optional<int> weight, bool italic = false) {
  PrintTextStyle s;
  s.family = std::move(family);
  s.weight = weight;
  if (italic) s.fontStyle = PrintFontStyle::italic;
  s.size = 11;
  return s;
}

class PdfFonts : public ::testing::Test {
protected:
  void SetUp() override { setAssetBundleRoot(QStringLiteral(VX_DATA_DIR)); }
  // The asset root is shared by the process. AMissingFaceAssetFailsTheText points it at a
  // temporary folder that is deleted with the test, so it must not stay in force.
  void TearDown() override { setAssetBundleRoot(std::nullopt); }
};

// A face case: the style, the face the conversion picks, and the font name a PDF reader sees for
// text drawn with it.
struct FaceCase {
  const char* name;
  PrintTextStyle style;
  QString face;
  QString pdfFont;
};

// Inter weights go to the nearest hundred, halves upwards, within 100 to 900: 450 gives 500, 1000
// gives 900 and 20 gives 100. A face named in the family wins over the weight, as with BoldItalic
// at 400. The standard families have two weights, and the Arial cases at 500 and 600 mark where
// bold begins; ZapfDingbats has a single face. Their pdfFont is the installed font that takes the
// place of the standard one.
std::vector<FaceCase> faceCases() {
  return {
      {"Inter at 600", style(QStringLiteral("Inter"), 600), QStringLiteral("inter_semibold"),
       QStringLiteral("Inter-SemiBold")},
      {"Inter at 100, italic", style(QStringLiteral("Inter"), 100, true), QStringLiteral("inter_thin_italic"),
       QStringLiteral("Inter-ThinItalic")},
      {"Inter BoldItalic at 400", style(QStringLiteral("Inter BoldItalic"), 400), QStringLiteral("inter_bold_italic"),
       QStringLiteral("Inter-BoldItalic")},
      {"InterItalic, no weight", style(QStringLiteral("InterItalic"), std::nullopt), QStringLiteral("inter_italic"),
       QStringLiteral("Inter-Italic")},
      {"no family at 500", style(std::nullopt, 500), QStringLiteral("inter_medium"), QStringLiteral("Inter-Medium")},
      {"no family at 700", style(std::nullopt, 700), QStringLiteral("inter_bold"), QStringLiteral("Inter-Bold")},
      {"no family, no weight", style(std::nullopt, std::nullopt), QStringLiteral("inter_regular"),
       QStringLiteral("Inter-Regular")},
      {"no family, italic at 800", style(std::nullopt, 800, true), QStringLiteral("inter_extrabold_italic"),
       QStringLiteral("Inter-ExtraBoldItalic")},
      {"Inter at 450 rounds up", style(QStringLiteral("Inter"), 450), QStringLiteral("inter_medium"),
       QStringLiteral("Inter-Medium")},
      {"Inter at 1000 is the heaviest", style(QStringLiteral("Inter"), 1000), QStringLiteral("inter_black"),
       QStringLiteral("Inter-Black")},
      {"Inter at 20 is the lightest", style(QStringLiteral("Inter"), 20), QStringLiteral("inter_thin"),
       QStringLiteral("Inter-Thin")},
      {"Arial at 500", style(QStringLiteral("Arial"), 500), QStringLiteral("Helvetica"),
       QStringLiteral("NimbusSans-Regular")},
      {"Arial at 600", style(QStringLiteral("Arial"), 600), QStringLiteral("Helvetica-Bold"),
       QStringLiteral("NimbusSans-Bold")},
      {"unknown family", style(QStringLiteral("Comic Neue"), std::nullopt), QStringLiteral("Helvetica"),
       QStringLiteral("NimbusSans-Regular")},
      {"Times italic", style(QStringLiteral("Times"), std::nullopt, true), QStringLiteral("Times-Italic"),
       QStringLiteral("NimbusRoman-Italic")},
      {"Times italic at 600", style(QStringLiteral("Times"), 600, true), QStringLiteral("Times-BoldItalic"),
       QStringLiteral("NimbusRoman-BoldItalic")},
      {"Courier New at 700", style(QStringLiteral("Courier New"), 700), QStringLiteral("Courier-Bold"),
       QStringLiteral("NimbusMonoPS-Bold")},
      {"ZapfDingbats at 700", style(QStringLiteral("ZapfDingbats"), 700), QStringLiteral("ZapfDingbats"),
       QStringLiteral("D050000L")},
      {"Symbol", style(QStringLiteral("Symbol"), std::nullopt), QStringLiteral("Symbol"),
       QStringLiteral("StandardSymbolsPS")},
  };
}

TEST_F(PdfFonts, EachStylePicksItsFaceAndTheFontDrawsThatFace) {
  for (const FaceCase& c : faceCases()) {
    SCOPED_TRACE(c.name);
    const ResolvedPdfStyle resolved = resolvePdfTextStyle(c.style);
    EXPECT_EQ(resolved.face, c.face);
    EXPECT_EQ(resolved.font.pointSizeF(), 11);
    EXPECT_EQ(resolved.font.hintingPreference(), QFont::PreferNoHinting);
    // The font database resolves the returned font to that very face, never a synthesised one.
    const QFontInfo info(resolved.font);
    // Style names are compared for the Inter faces alone, since _interFont can say what to expect
    // for them. QFontInfo reports the font that was matched and not the one requested, so a
    // missing face would show here.
    if (c.face.startsWith(QLatin1String("inter_"))) {
      EXPECT_EQ(info.family(), QStringLiteral("Inter"));
      EXPECT_EQ(info.styleName(), _interFont(resolved.font.weight(), resolved.font.italic()).styleName);
    }
  }
}

TEST_F(PdfFonts, AWrittenPdfUsesExactlyTheChosenFacePerText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("faces.pdf"));
  const std::vector<FaceCase> cases = faceCases();
  {
    // The inner scope ends the painter first and then the writer, which completes the file before
    // it is read back.
    QPdfWriter writer(file);
    writer.setResolution(72);
    QPainter painter(&writer);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // With a page per case, the font query can be limited to the text of that case.
      if (i > 0) writer.newPage();
      painter.setFont(resolvePdfTextStyle(cases[i].style).font);
      painter.drawText(QPointF(40, 60), QStringLiteral("Balance 12: AB-CD"));
    }
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const int page = static_cast<int>(i) + 1;
    // The list must hold exactly one name, so a second font brought in for a digit or a
    // punctuation mark fails the case.
    EXPECT_EQ(test::pdfFontNames(file, page, page), QStringList{cases[i].pdfFont});
  }
  // The text stays text.
  EXPECT_EQ(
      test::runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("1"), file, QStringLiteral("-")})
          .trimmed(),
      QStringLiteral("Balance 12: AB-CD"));
}

TEST_F(PdfFonts, EveryInterFaceIsReadOnceWhateverUsesIt) {
  for (int round = 0; round < 3; ++round)
    for (int weight = 100; weight <= 900; weight += 100)
      for (bool italic : {false, true}) {
        // The three calls reach the same faces by different ways. The weights 20 above a hundred
        // round down, 920 to 900, and those 30 below round up, 70 to 100, so none of them asks for
        // a further file.
        resolvePdfTextStyle(style(QStringLiteral("Inter"), weight, italic));
        resolvePdfTextStyle(style(std::nullopt, weight + 20, italic));
        _interFont(weight - 30, italic);
      }
  resolvePdfTextStyle(style(QStringLiteral("Inter BoldItalic"), std::nullopt));
  resolvePdfTextStyle(style(QStringLiteral("InterBold"), 300));
  // Nine weights, upright and italic, make 18 files. Three rounds and the two families named by
  // face add nothing to that, and neither do faces loaded by earlier tests, because the counter
  // covers the whole process.
  EXPECT_EQ(interFontFileReads(), 18u);
}

TEST_F(PdfFonts, AMissingFaceAssetFailsTheText) {
  QTemporaryDir empty;
  setAssetBundleRoot(empty.path());
  // Faces that earlier tests of this process read stay loaded; every other one must fail.
  const std::size_t loaded = interFontFileReads();
  int failed = 0;
  for (int weight = 100; weight <= 900; weight += 100)
    for (bool italic : {false, true}) {
      try {
        resolvePdfTextStyle(style(QStringLiteral("Inter"), weight, italic));
      } catch (const std::runtime_error& e) {
        ++failed;
        // The message has to name the asset's path, so that whoever reads it knows which file is
        // missing.
        EXPECT_NE(std::string(e.what()).find("assets/fonts/inter/static/"), std::string::npos) << e.what();
      }
    }
  EXPECT_EQ(failed, static_cast<int>(18 - loaded));
  // A failed attempt does not count as a read.
  EXPECT_EQ(interFontFileReads(), loaded);
}

TEST_F(PdfFonts, FamiliesAreSanitisedBeforeAnythingElse) {
  struct Case {
    const char* name;
    std::optional<QString> family;
    QStringList fallbacks;
    std::optional<QString> wantFamily;
    QStringList wantFallbacks;
  };
  // An unknown main family becomes Helvetica, whereas an unknown fallback is dropped. In a list
  // the quotes are removed and unusable names skipped, so Wingdings is passed over and 'Times New
  // Roman' gives Times. A fallback that maps to the main family is kept, as Courier New shows.
  const Case cases[] = {
      {"no family stays none", std::nullopt, {}, std::nullopt, {}},
      {"a list takes its first usable family",
       QStringLiteral("Wingdings, 'Times New Roman', serif"),
       {},
       QStringLiteral("Times"),
       {}},
      {"an alias", QStringLiteral("sans-serif"), {}, QStringLiteral("Helvetica"), {}},
      {"an unknown family becomes Helvetica", QStringLiteral("Papyrus"), {}, QStringLiteral("Helvetica"), {}},
      {"an Inter name is kept", QStringLiteral("Inter BoldItalic"), {}, QStringLiteral("Inter BoldItalic"), {}},
      {"fallbacks mapped, unknown ones dropped",
       QStringLiteral("Courier"),
       {QStringLiteral("Courier New"), QStringLiteral("Wingdings"), QStringLiteral("Arial")},
       QStringLiteral("Courier"),
       {QStringLiteral("Courier"), QStringLiteral("Helvetica")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintTextStyle s;
    s.family = c.family;
    s.fallbackFamilies = c.fallbacks;
    s.size = 9;
    const auto sanitized = _sanitizeStyleForPdf(s);
    ASSERT_TRUE(sanitized.has_value());
    EXPECT_EQ(sanitized->family, c.wantFamily);
    EXPECT_EQ(sanitized->fallbackFamilies, c.wantFallbacks);
    // Cleaning the families must leave the rest of the style alone; the size stands for it here.
    EXPECT_EQ(sanitized->size, 9);
  }
  // No style stays no style: neither function makes up a default for it.
  EXPECT_FALSE(_sanitizeStyleForPdf(std::nullopt).has_value());
  EXPECT_FALSE(_toPdfTextStyle(std::nullopt).has_value());
}

TEST_F(PdfFonts, TheConversionCarriesColourSpacingDecorationAndFallbacks) {
  PrintTextStyle s = style(QStringLiteral("Helvetica"), 400);
  s.size = 9.5;
  s.color = QColor(0x0F2955);
  s.backgroundColor = QColor(0xFFEEAA);
  s.lineHeight = 1.25;
  s.letterSpacing = 0.5;
  s.wordSpacing = 2;
  s.decoration = PrintTextDecoration::underline;
  s.decorationColor = QColor(0xE24C43);
  s.fallbackFamilies = {QStringLiteral("Inter"), QStringLiteral("Times")};
  const ResolvedPdfStyle r = resolvePdfTextStyle(s);
  EXPECT_EQ(r.size, 9.5);
  EXPECT_EQ(r.font.pointSizeF(), 9.5);
  EXPECT_EQ(r.color, QColor(0x0F2955));
  EXPECT_EQ(r.backgroundColor, QColor(0xFFEEAA));
  EXPECT_EQ(r.lineHeight, 1.25);
  // Absolute spacing adds 0.5 between the letters. Read as a percentage, the same number would
  // squeeze them together.
  EXPECT_EQ(r.font.letterSpacingType(), QFont::AbsoluteSpacing);
  EXPECT_EQ(r.font.letterSpacing(), 0.5);
  EXPECT_EQ(r.font.wordSpacing(), 2);
  EXPECT_TRUE(r.font.underline());
  EXPECT_FALSE(r.font.strikeOut());
  // The main family comes first and is skipped. Of the fallbacks Inter keeps its name, and Times
  // appears under that of the font that replaces it.
  EXPECT_EQ(r.font.families().mid(1), (QStringList{QStringLiteral("Inter"), QStringLiteral("Nimbus Roman")}));

  const QTextCharFormat format = r.charFormat();
  EXPECT_EQ(format.foreground().color(), QColor(0x0F2955));
  EXPECT_EQ(format.background().color(), QColor(0xFFEEAA));
  // A QFont can hold an underline but not its colour, so the colour has to travel in the character
  // format.
  EXPECT_EQ(format.underlineColor(), QColor(0xE24C43));
  EXPECT_EQ(format.font(), r.font);

  // Unset attributes: black text, the default size, no background, no decoration.
  const ResolvedPdfStyle plain = resolvePdfTextStyle(PrintTextStyle{});
  EXPECT_EQ(plain.color, QColor(Qt::black));
  EXPECT_EQ(plain.size, defaultPdfTextSize);
  EXPECT_FALSE(plain.backgroundColor.has_value());
  EXPECT_FALSE(plain.font.underline() || plain.font.strikeOut() || plain.font.overline());
  EXPECT_EQ(plain.face, QStringLiteral("inter_regular"));
}

TEST(PdfLinkLabels, OnlyTheExactPrefixMarksALink) {
  struct Case {
    const char* name;
    std::optional<QString> label;
    std::optional<QString> url;
  };
  // The prefix must stand at the very start and match in case. It is removed once, so a second one
  // inside the address survives. The prefix alone is still a link, with an empty address, which is
  // not the same as no link.
  const Case cases[] = {
      {"a bare host", QStringLiteral("quill-pdf-link:example.org"), QStringLiteral("example.org")},
      {"a whole address", QStringLiteral("quill-pdf-link:https://a.example/x?q=quill-pdf-link:"),
       QStringLiteral("https://a.example/x?q=quill-pdf-link:")},
      {"the prefix alone", QStringLiteral("quill-pdf-link:"), QString()},
      {"a capital Q", QStringLiteral("Quill-pdf-link:example.org"), std::nullopt},
      {"the prefix later in the label", QStringLiteral("see quill-pdf-link:example.org"), std::nullopt},
      {"another label", QStringLiteral("Heading"), std::nullopt},
      {"no label", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quillPdfLinkUrlFromSemanticsLabel(c.label), c.url);
  }
  EXPECT_EQ(quillPdfLinkSemanticsLabel(QStringLiteral("example.org")), QStringLiteral("quill-pdf-link:example.org"));
  // Encoding and decoding must cancel out, also for an address that has a colon of its own.
  EXPECT_EQ(quillPdfLinkUrlFromSemanticsLabel(quillPdfLinkSemanticsLabel(QStringLiteral("mailto:a@b.c"))),
            QStringLiteral("mailto:a@b.c"));
}

}  // namespace
}  // namespace vx::pdf
