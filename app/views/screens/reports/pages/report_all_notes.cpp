/*
 * Prints a patient's notes, attachments, complaints, photos and location marks as bordered cards
 * grouped by day. Items are first filtered by the template and by whether they have something to
 * show, then sorted by time and split into local days. Within a day they are sorted into five
 * kinds, and each kind with items becomes one card whose body comes from that kind's function. The
 * same day sections feed both the printed page and the list of card names and heights, so the two
 * stay in step.
 */
#include "views/screens/reports/pages/report_all_notes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "utils/formatters/date_formatter.h"
#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "print/pdf_svg_asset.h"
#include "views/screens/patient/office_visit/location_indication_pdf.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_care_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/report_sections.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;
using namespace vx::views::reports::care;

namespace {

// A missing field and one that is not a string give the same empty result, which the block readers
// then treat as nothing to print.
std::optional<QString> textField(const OfficeVisitItem& item, const char* name) {
  const Json* value = json::member(item.data, name);
  if (!value || !value->is_string()) return std::nullopt;
  return json::toQString(value->get_ref<const std::string&>());
}

// A name stored as something other than a string is shown as its display text, while a missing or
// null one gives an empty string.
QString fileName(const OfficeVisitItem& item) {
  const Json* value = json::member(item.data, "filename");
  if (!value || value->is_null()) return {};
  return value->is_string() ? json::toQString(value->get_ref<const std::string&>()) : json::displayText(*value);
}

// Both types share one template flag, one card and one body function, so a new photo type has to
// be added here and in printedTypes.
bool isPhoto(const QString& type) { return type == u"patient image" || type == u"mugshot"; }

print::PrintTextStyle dayHeadingStyle() { return reportBold(12, reportColor.accentBlue); }

QString dayText(const OfficeVisitItem& item) {
  DateFormatOptions options;
  options.format = DateFormatterType::completeWithoutDayname;
  return DateFormatter::toHuman(item.createdAt, options);
}

// The non-empty blocks of each field in turn, a 3 gap between the fields that print.
std::vector<NodePtr> quillFields(const OfficeVisitItem& item, std::initializer_list<const char*> fields) {
  std::vector<NodePtr> out;
  for (const char* field : fields) {
    const QStringList blocks = _nonEmptyQuillBlocks(textField(item, field));
    if (blocks.isEmpty()) continue;
    // The gap goes in front of a field and only after something has printed. A complaint with an
    // empty title therefore starts directly with its text, with no blank strip above it.
    if (!out.empty()) out.push_back(spacer(3));
    for (auto& view : _quillBlockWidgets(blocks)) out.push_back(view);
  }
  return out;
}

// The file name comes first, so it is the part that daySections keeps with the card heading.
// Without a name the first description block takes that place.
std::vector<NodePtr> attachmentBody(const OfficeVisitItem& item) {
  std::vector<NodePtr> out;
  const QString name = fileName(item);
  if (!name.isEmpty()) out.push_back(pdf::text(name, _emphasisStyle()));
  const QStringList blocks = _nonEmptyQuillBlocks(textField(item, "description"));
  if (!blocks.isEmpty()) {
    if (!out.empty()) out.push_back(spacer(1));
    for (auto& view : _quillBlockWidgets(blocks)) out.push_back(view);
  }
  return out;
}

// A square placeholder as high as a real photo, so the card needs the same room whether or not the
// picture could be loaded.
NodePtr missingPhoto() {
  BoxStyle style;
  style.width = photoHeight;
  style.height = photoHeight;
  style.fill = reportColor.badgeGrey;
  return box(style, std::make_shared<AlignNode>(
                        Qt::AlignCenter,
                        svgAsset(QStringLiteral("assets/svg/report_image_off_icon.svg"), 48, 48, reportColor.slate),
                        photoHeight));
}

std::vector<NodePtr> photoBody(const OfficeVisitItem& item, const ReportPageContext& context) {
  std::vector<NodePtr> out;
  const auto found = context.carePictures.photos.find(item.uuid);
  if (found != context.carePictures.photos.end() && !found->second.isNull()) {
    const QImage& image = found->second;
    // The height is fixed and the width follows the picture's proportions: 1200 by 800 pixels
    // gives a width of 1.5 times photoHeight. The lower bound of 1 avoids a division by zero.
    const double width = photoHeight * image.width() / std::max(1, image.height());
    out.push_back(PdfCaptureWrapper::plain(QStringLiteral("patient_image_") + item.uuid,
                                           std::make_shared<ImageNode>(image, width, photoHeight)));
  } else {
    out.push_back(missingPhoto());
  }
  const QStringList blocks = _nonEmptyQuillBlocks(textField(item, "description"));
  if (!blocks.isEmpty()) {
    out.push_back(spacer(3));
    for (auto& view : _quillBlockWidgets(blocks)) out.push_back(view);
  }
  return out;
}

// The body picture is looked up by the asset that fits the patient, and the item's points are
// drawn on it under a key made from the item's uuid.
std::vector<NodePtr> locationBody(const OfficeVisitItem& item, const ReportPageContext& context) {
  std::vector<NodePtr> out;
  const QString key = QStringLiteral("location_indication_") + item.uuid;
  const auto found = context.carePictures.locationBodies.find(locationBodyAsset(*context.patient));
  if (found != context.carePictures.locationBodies.end() && !found->second.image.isNull())
    out.push_back(locationIndicationPdf(found->second, locationIndicationPoints(item), key));
  else out.push_back(sized(0, 0));
  out.push_back(spacer(3));
  out.push_back(leftColumn(locationIndicationPointsListPdf(item)));
  return out;
}

// What sets one card type apart from another. The allowance is the height reserved for the start
// of the body when the card asks to be kept together, and the body function returns its views from
// top to bottom.
struct Kind {
  QString icon, title, subtitle;
  double allowance;
  std::function<std::vector<NodePtr>(const OfficeVisitItem&, const ReportPageContext&)> body;
};

// The position in this list is the number that kindOf returns and also the order of the cards
// within a day. A new kind must be entered here, in kindOf and in the size of the groups array.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {QStringLiteral("assets/svg/report_document_icon.svg"), text::notesCardTitle, text::notesCardSubtitle,
       ReportAllNotes::noteAllowance, [](const auto& item, const auto&) { return quillFields(item, {"text"}); }},
      {QStringLiteral("assets/svg/report_clipboard_icon.svg"), text::attachmentsCardTitle,
       text::attachmentsCardSubtitle, ReportAllNotes::attachmentAllowance,
       [](const auto& item, const auto&) { return attachmentBody(item); }},
      {QStringLiteral("assets/svg/report_care_icon.svg"), text::complaintsCardTitle, text::complaintsCardSubtitle,
       ReportAllNotes::complaintAllowance,
       [](const auto& item, const auto&) {
         return quillFields(item, {"title", "text"});
       }},
      {QStringLiteral("assets/svg/report_user_icon.svg"), text::photosCardTitle, text::photosCardSubtitle,
       ReportAllNotes::photoAllowance, photoBody},
      {QStringLiteral("assets/svg/report_target_icon.svg"), text::locationsCardTitle, text::locationsCardSubtitle,
       ReportAllNotes::locationAllowance, locationBody},
  };
  return list;
}

// Anything not named lands in the location group. That holds because printedDays lets through only
// the types in printedTypes, where location indication is the one left over.
int kindOf(const QString& type) {
  if (type == u"note") return 0;
  if (type == u"attachment") return 1;
  if (type == u"complaint snapshot") return 2;
  if (isPhoto(type)) return 3;
  return 4;
}

// The days of the printed items in page order, each with its items in page order.
std::vector<std::pair<date::local_days, std::vector<OfficeVisitItem>>> printedDays(
    const ReportPreset& t, const std::vector<OfficeVisitItem>& items, bool newestFirst) {
  // The list arrives oldest first. Reversing it before the grouping turns the order inside each
  // day, because items are appended to their day in turn.
  auto printed = ReportAllNotes::itemsFor(t, items, ReportAllNotes::printedTypes());
  if (newestFirst) std::reverse(printed.begin(), printed.end());
  std::map<date::local_days, std::vector<OfficeVisitItem>> byDay;
  for (const auto& item : printed) byDay[_localDay(item)].push_back(item);
  std::vector<std::pair<date::local_days, std::vector<OfficeVisitItem>>> out(byDay.begin(), byDay.end());
  // The map sorts days upward whatever order the items came in, so the days need a reversal of
  // their own. Monday 9:00, Monday 15:00 and Tuesday 10:00 come out as Tuesday 10:00, then Monday
  // 15:00 and 9:00.
  if (newestFirst) std::reverse(out.begin(), out.end());
  return out;
}

// One card ready for the page: its title, the height it asks to keep together, and the views to
// add to the page column.
struct BuiltCard {
  QString name;
  double keepHeight;
  std::vector<NodePtr> views;
};

// Builds the cards of a single day. The list must not be empty, since the day heading is taken
// from its first item; printedDays creates a day only when it has an item to put in it.
std::vector<BuiltCard> daySections(const std::vector<OfficeVisitItem>& dayItems, const ReportPageContext& context) {
  std::array<std::vector<OfficeVisitItem>, 5> groups;
  for (const auto& item : dayItems) groups[std::size_t(kindOf(item.type))].push_back(item);
  const QString heading = dayText(dayItems.front());
  // The heading is measured at the full content width because a wrapped one would need more room.
  // The 3 stands for the spacer placed under it.
  const double headingHeight = _measureHeight(heading, dayHeadingStyle(), contentWidth) + 3;
  std::vector<BuiltCard> out;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    if (groups[k].empty()) continue;
    const Kind& kind = kinds()[k];
    std::vector<NodePtr> inFront;
    double frontHeight = 0;
    // The day heading goes with the first card that is really built, not with the first kind. On a
    // day with only photos it stands above the photo card.
    if (out.empty()) {
      inFront = {pdf::text(heading, dayHeadingStyle()), spacer(3)};
      frontHeight = headingHeight;
    }
    const double headingRow = _iconHeadingHeight(kind.title, kind.subtitle);
    std::vector<NodePtr> children;
    for (std::size_t i = 0; i < groups[k].size(); ++i) {
      auto body = kind.body(groups[k][i], context);
      // The first view of a body is split off so that it can be bundled with what stands above it.
      // An item whose body is empty still gets a box of no size, so there is a first view in every
      // case.
      const NodePtr lead = body.empty() ? sized(0, 0) : body.front();
      if (i > 0) children.push_back(spacer(10));
      std::vector<NodePtr> group;
      // Only the first item carries the icon heading, bundled in one column with its first view,
      // so the heading is not parted from the content it introduces. Later items get a gap of 10
      // instead.
      if (i == 0) group = {_iconHeadingRow(kind.icon, kind.title, kind.subtitle), spacer(5)};
      group.push_back(lead);
      children.push_back(leftColumn(std::move(group)));
      // The remaining views join the card one by one, outside the bundle, so only the opening view
      // is tied to the heading.
      if (body.size() > 1) children.insert(children.end(), body.begin() + 1, body.end());
    }
    inFront.push_back(_borderedCard(std::move(children)));
    // Adds up the day heading if present, the card's own chrome, the icon heading, the 5 below it
    // and the kind's allowance. The body itself is not measured, so a long note asks for no more
    // room than a short one.
    const double keep = frontHeight + _cardChromeHeight + headingRow + 5 + kind.allowance;
    out.push_back({kind.title, keep, _keepTogether(std::move(inFront), keep)});
  }
  return out;
}

}  // namespace

// The full set of types this page can print. It must agree with _templateIncludes, which answers
// false for a type it does not know.
const QSet<QString>& ReportAllNotes::printedTypes() {
  static const QSet<QString> types = {
      QStringLiteral("note"),          QStringLiteral("attachment"), QStringLiteral("complaint snapshot"),
      QStringLiteral("patient image"), QStringLiteral("mugshot"),    QStringLiteral("location indication")};
  return types;
}

QString ReportAllNotes::deltaPlainText(const Json* value) {
  if (!value || !value->is_string()) return {};
  // The namespace is spelled out because a bare name inside this method would find the method
  // itself and not the shared function.
  return care::deltaPlainText(json::toQString(value->get_ref<const std::string&>()));
}

bool ReportAllNotes::_templateIncludes(const ReportPreset& t, const OfficeVisitItem& item) {
  const auto on = [](const std::optional<bool>& flag) { return flag.value_or(false); };
  if (item.type == u"note") return on(t.notes);
  if (item.type == u"attachment") return on(t.attachments);
  if (item.type == u"complaint snapshot") return on(t.chiefComplaints);
  if (isPhoto(item.type)) return on(t.photos);
  if (item.type == u"location indication") return on(t.locationIndications);
  return false;
}

// Text items count only when plain text is left after the formatting is removed, so a note holding
// nothing but empty paragraphs gets no card. Photos and locations always count: a photo that is
// not loaded prints its placeholder.
bool ReportAllNotes::_hasRenderableContent(const OfficeVisitItem& item) {
  const auto plain = [&](const char* field) { return deltaPlainText(json::member(item.data, field)); };
  if (item.type == u"note") return !plain("text").isEmpty();
  if (item.type == u"attachment") return !fileName(item).trimmed().isEmpty() || !plain("description").isEmpty();
  if (item.type == u"complaint snapshot") return !plain("title").isEmpty() || !plain("text").isEmpty();
  return isPhoto(item.type) || item.type == u"location indication";
}

std::vector<OfficeVisitItem> ReportAllNotes::itemsFor(const ReportPreset& t, const std::vector<OfficeVisitItem>& items,
                                                      const QSet<QString>& types) {
  std::vector<OfficeVisitItem> out;
  for (const auto& item : items)
    if (types.contains(item.type) && _templateIncludes(t, item) && _hasRenderableContent(item)) out.push_back(item);
  // The stable sort keeps items that compare equal in time in the order they were given, so
  // repeated prints of the same list do not differ.
  std::stable_sort(out.begin(), out.end(), _byTime);
  return out;
}

bool ReportAllNotes::hasContent(const ReportPreset& t, const std::vector<OfficeVisitItem>& items) {
  return !itemsFor(t, items, printedTypes()).empty();
}

// Runs the same day sections as build and keeps just the title and the height of each card. The
// views are built along the way and dropped, so a call costs about as much as building the page.
std::vector<ReportAllNotes::Card> ReportAllNotes::cards(const ReportPageContext& context,
                                                        const std::vector<OfficeVisitItem>& items, bool newestFirst) {
  std::vector<Card> out;
  for (const auto& [day, dayItems] : printedDays(context.reportTemplate, items, newestFirst))
    for (const auto& card : daySections(dayItems, context)) out.push_back({card.name, card.keepHeight});
  return out;
}

NodePtr ReportAllNotes::build(const ReportPageContext& context, const std::vector<OfficeVisitItem>& items,
                              bool newestFirst) {
  const auto days = printedDays(context.reportTemplate, items, newestFirst);
  // Without a printed day there must be no section title either, so an empty box is returned
  // before one is made.
  if (days.empty()) return sized(0, 0);
  std::vector<NodePtr> children{ReportSectionTitle::build(
      text::notesTitle, days.size() == 1 ? text::notesSubtitleOneDay : text::notesSubtitleDays)};
  for (const auto& [day, dayItems] : days) {
    const auto cards = daySections(dayItems, context);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // The gap stands before each card, which also parts the first one from the section title and
      // leaves no loose space after the last.
      children.push_back(spacer(12));
      children.insert(children.end(), cards[i].views.begin(), cards[i].views.end());
    }
  }
  return column(std::move(children), 0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
