/*
 * Runs the program from a cleared state to a cleared screen. Each pass of the loop shows the main
 * menu, starting from the item chosen last, and runs the chosen command to its end; Quit leaves
 * the loop.
 */
#include "dos/tune_kpx.h"

#include "dos/commands.h"
#include "dos/data_directory.h"
#include "dos/program_forms.h"
#include "dos/program_state.h"
#include "dos/textui/form_page.h"
#include "dos/textui/menu_bar.h"
#include "dos/textui/screen.h"

namespace kpx::terminal {

int RunTuneKpx(const std::optional<std::string>& dataDirectory) {
  ResetProgramState();
  textui::ClearScreen();
  // Left click acts as Enter, middle as Left, right as Right.
  textui::MouseInit(8, textui::kKeyEnter, textui::kKeyLeft, textui::kKeyRight);
  textui::HelpBelowMenu(0);
  textui::DrawFormPage(TitleForm, 1);
  // An empty string still counts as given; only an absent value starts the search.
  DataDirectory = dataDirectory ? *dataDirectory : FindDataDirectory(kProgramFileName);

  int item = kReadItem;
  do {
    item = textui::MenuBar(MainMenu, item, kMenuRow);
    switch (item) {
      case kReadItem:
        ReadCommand();
        break;
      case kChangeItem:
        ChangeCommand();
        break;
      case kSaveItem:
        SaveCommand();
        break;
      default:
        break;
    }
  } while (item != kQuitItem);

  textui::MouseShutdown();
  textui::ClearScreen();
  return 0;
}

}  // namespace kpx::terminal
