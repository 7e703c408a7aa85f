#include "tune_kpx.h"

#include "commands.h"
#include "data_directory.h"
#include "form_page.h"
#include "menu_bar.h"
#include "program_forms.h"
#include "program_state.h"
#include "screen.h"

namespace kpx::tunekpx {

int RunTuneKpx(const std::optional<std::string>& dataDirectory) {
  ResetProgramState();
  textui::ClearScreen();
  // Left click acts as Enter, middle as Left, right as Right.
  textui::MouseInit(8, textui::kKeyEnter, textui::kKeyLeft, textui::kKeyRight);
  textui::HelpBelowMenu(0);
  textui::DrawFormPage(TitleForm, 1);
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

}  // namespace kpx::tunekpx
