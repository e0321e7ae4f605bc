#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/report_preset.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// The last page of a visit report: day by day, the notes, attachments, chief complaints, photos
// and pain locations of the report, each kind in a card of its own.
struct ReportAllNotes {
  // The six item types the page prints.
  static const QSet<QString>& printedTypes();

  // The items of `types` the template admits and that print something, by creation time, then uuid.
  static std::vector<OfficeVisitItem> itemsFor(const ReportPreset& t, const std::vector<OfficeVisitItem>& items,
                                               const QSet<QString>& types);
  static bool hasContent(const ReportPreset& t, const std::vector<OfficeVisitItem>& items);
  // The plain text of a stored rich text through the shared cache (an empty text for a value
  // that is not a non-empty text).
  static QString deltaPlainText(const Json* value);
  static bool _templateIncludes(const ReportPreset& t, const OfficeVisitItem& item);
  static bool _hasRenderableContent(const OfficeVisitItem& item);

  // The room the first item of each card kind is given in the card's keep-together height.
  static constexpr double noteAllowance = 72, attachmentAllowance = 72, complaintAllowance = 72, photoAllowance = 300,
                          locationAllowance = 200;
  // The free space the first card of a day asks for, and the card's name, for each card of the page.
  struct Card {
    QString name;
    double keepHeight = 0;  // before + 8 and the cap
  };
  static std::vector<Card> cards(const ReportPageContext& context, const std::vector<OfficeVisitItem>& items,
                                 bool newestFirst);
  static pdf::NodePtr build(const ReportPageContext& context, const std::vector<OfficeVisitItem>& items,
                            bool newestFirst);
};

}  // namespace vx::views::reports
