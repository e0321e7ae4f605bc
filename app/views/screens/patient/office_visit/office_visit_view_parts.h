#pragma once

// Small parts the office-visit history's views share: reading an entry's data, a column layout
// without margins, and a view that reports a click inside it.

#include <QMouseEvent>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

#include "utils/json.h"

namespace vx::views::officeVisitParts {

// The value under `key` of an entry's data map; none when absent or null.
inline const Json* valueOf(const Json& data, const char* key) {
  if (!data.is_object()) return nullptr;
  const auto found = data.find(key);
  return found == data.end() || found->is_null() ? nullptr : &*found;
}

// A stored text value as the renderer takes it: text as it is, anything else as its JSON.
inline std::optional<QString> storedText(const Json& data, const char* key) {
  const Json* value = valueOf(data, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return QString::fromStdString(value->get<std::string>());
  return QString::fromStdString(value->dump());
}

inline QVBoxLayout* column(QWidget* owner, int spacing = 0) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// A view that runs `onTap` on a click inside it.
class Tappable : public QWidget {
public:
  Tappable(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {}

protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }

private:
  std::function<void()> onTap_;
};

}  // namespace vx::views::officeVisitParts
