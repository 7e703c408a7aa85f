// The names that assistive tools (a screen reader) give the window's
// controls, made from what a sighted operator reads beside each.  The
// visible texts stay exactly as they are.
#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace kpx::desktop {

// A caption as a name: the text its label shows ("&&" shows one "&")
// without the colons and blanks it ends with, so "Kerf Value :" names
// "Kerf Value" and "AHC On::" names "AHC On".
QString AccessibleNameOf(std::string_view caption);

// A box of a process page: its row (the row's caption, "Name" for the
// process name), its line when the row has more than one box, and its
// process, in one form on both pages: "On Seq. line 2, cut process 1",
// "Name, point process 3".  `line` is 0 for a row of one box.
QString ProcessBoxAccessibleName(std::string_view row, int line, std::string_view kind,
                                 int process);

// Gives `widget` its name for assistive tools once one listens, at once
// when one does already.  Naming a control notifies the tools, and Qt
// builds the control's accessibility interface for the notice whether a
// tool listens or not: for the window's named controls that is a twentieth
// of its start-up.
void NameForAssistiveTools(QWidget& widget, const QString& name);
// The same for the description read after the name: a hint beside the
// control, such as "(0.0 defaults to 6.00)".
void DescribeForAssistiveTools(QWidget& widget, const QString& description);

}  // namespace kpx::desktop
