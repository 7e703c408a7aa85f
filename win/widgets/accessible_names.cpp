/*
 * Names and descriptions go straight to the widget while an assistive tool listens; otherwise they
 * wait in one shared queue, and the activation notice from Qt empties it into the widgets. The
 * caption functions only build strings and touch neither widgets nor the queue.
 */
#include "win/widgets/accessible_names.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace kpx::desktop {
namespace {

// The names given while no tool listens, handed out when one starts.  It
// lives as long as the program, as Qt keeps the observers it is told of.
class PendingNames : public QAccessible::ActivationObserver {
 public:
  static PendingNames& Instance() {
    static PendingNames* const pending = new PendingNames;
    return *pending;
  }

  // Entries keep their order, so for a widget named twice while waiting the later name is set last
  // and stands.
  void Add(QWidget& widget, const QString& name) { names_.emplace_back(&widget, name); }
  void AddDescription(QWidget& widget, const QString& text) {
    descriptions_.emplace_back(&widget, text);
  }

  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    // The exchange leaves the member empty before the loop starts, so a second activation does not
    // repeat old names over newer ones.
    for (auto& [widget, name] : std::exchange(names_, {}))
      if (widget) widget->setAccessibleName(name);
    for (auto& [widget, text] : std::exchange(descriptions_, {}))
      if (widget) widget->setAccessibleDescription(text);
  }

 private:
  PendingNames() { QAccessible::installActivationObserver(this); }

  // The guarded pointer turns null when its widget is destroyed, so a waiting entry never dangles.
  std::vector<std::pair<QPointer<QWidget>, QString>> names_;
  std::vector<std::pair<QPointer<QWidget>, QString>> descriptions_;
};

}  // namespace

void NameForAssistiveTools(QWidget& widget, const QString& name) {
  if (QAccessible::isActive())
    widget.setAccessibleName(name);
  else
    PendingNames::Instance().Add(widget, name);
}

void DescribeForAssistiveTools(QWidget& widget, const QString& description) {
  if (QAccessible::isActive())
    widget.setAccessibleDescription(description);
  else
    PendingNames::Instance().AddDescription(widget, description);
}

QString AccessibleNameOf(std::string_view caption) {
  QString name = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
  // "Cut && Point :" becomes "Cut & Point :" here, then loses its colon and the blank before it.
  name.replace(QStringLiteral("&&"), QStringLiteral("&"));
  while (name.endsWith(u':') || name.endsWith(u' ')) name.chop(1);
  return name;
}

QString ProcessBoxAccessibleName(std::string_view row, int line, std::string_view kind,
                                 int process) {
  QString name = AccessibleNameOf(row);
  if (line > 0) name += QStringLiteral(" line ") + QString::number(line);
  return name + QStringLiteral(", ") + AccessibleNameOf(kind) + QStringLiteral(" process ") +
         QString::number(process);
}

}  // namespace kpx::desktop
