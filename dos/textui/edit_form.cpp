// EditForm: the table check, the page set-up and the walk over the fields.
#include "dos/textui/edit_form.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>

#include "dos/textui/edit_field.h"
#include "dos/textui/edit_targets.h"
#include "dos/textui/form_page.h"
#include "dos/textui/screen.h"

namespace kpx::textui {

std::int16_t CurrentField = 0;

namespace {

void* AllocateBlock(std::size_t bytes) {
  return std::malloc(bytes);
}
void ReleaseBlock(void* block) {
  std::free(block);
}

}  // namespace

TargetStorage MouseTargetStorage = {AllocateBlock, ReleaseBlock};

namespace {

// An entry the walk can stop on: one whose editor waits for a key.  Choice
// and radio fields without choices hand the entry key straight back, so a
// page of nothing else would keep the walk turning without ever reading one.
bool WaitsForKey(const FieldDescriptor& e) {
  switch (e.type) {
    case CHOICE:
    case CHOICETEXT:
    case RADIOROW:
    case RADIOCOLUMN:
      return e.choiceCount > 0;
    case CHARACTER:
    case ALPHANUM:
    case INTEGER:
    case DECIMAL:
    case CHECKBOX:
      return true;
    default:
      return false;
  }
}

// The mouse targets of the page on show, in storage of their own.
class PageTargets {
 public:
  PageTargets() = default;
  PageTargets(const PageTargets&) = delete;
  PageTargets& operator=(const PageTargets&) = delete;
  ~PageTargets() { Release(); }

  // False when the page has targets and no storage can be had for them.
  bool Build(const FieldDescriptor* form, PageEntries entries) {
    Release();
    const int count = BuildTargets(form, entries, nullptr);
    if (count == 0) return true;
    void* block =
        MouseTargetStorage.allocate(sizeof(MouseTarget) * static_cast<std::size_t>(count));
    if (block == nullptr) return false;
    targets_ = new (block) MouseTarget[count];
    count_ = count;
    BuildTargets(form, entries, targets_);
    return true;
  }

  void Release() {
    if (targets_ != nullptr) MouseTargetStorage.release(targets_);
    targets_ = nullptr;
    count_ = 0;
  }

  const MouseTarget* Hit(ScreenPosition click) const {
    return HitTarget(std::span<const MouseTarget>(targets_, static_cast<std::size_t>(count_)),
                     click.row, click.column);
  }

 private:
  MouseTarget* targets_ = nullptr;
  int count_ = 0;
};

struct TableShape {
  int pages = 0;
  const char* error = nullptr;
};

// Checks every entry up to the ENDFORM, which must lie within the table's
// size limit, and counts the pages.
TableShape CheckTable(const FieldDescriptor* form) {
  TableShape shape;
  for (int i = 0; i < kMaxFormEntries; ++i) {
    const std::int16_t type = form[i].type;
    if (type > ENDFORM || type < -99) break;
    if (type == ENDFORM) {
      if (shape.pages == 0) shape.error = "No NEWPAGE field found in form";
      return shape;
    }
    if (type == NEWPAGE) ++shape.pages;
  }
  shape.error = "Invalid field type in form, or missing ENDFORM";
  return shape;
}

// The page that holds entry `start`: the NEWPAGE entries up to it; 0 when
// none is (or the start lies outside the table).
int PageOf(const FieldDescriptor* form, int start) {
  int page = 0;
  for (int i = 0; i <= start; ++i) {
    if (form[i].type == ENDFORM) return i == start ? page : 0;
    if (form[i].type == NEWPAGE) ++page;
  }
  return page;
}

bool HasInput(const FieldDescriptor* form, PageEntries entries) {
  for (int i = entries.first; i < entries.end; ++i) {
    if (WaitsForKey(form[i])) return true;
  }
  return false;
}

std::int16_t Invalid(const char* message) {
  ShowMessageWait(message);
  return kFormInvalid;
}

// The key a button stands for.
KeyCode ButtonKey(std::int16_t button) {
  switch (button) {
    case PGUPBUTTON:
      return kKeyPgUp;
    case PGDNBUTTON:
      return kKeyPgDn;
    case ESCBUTTON:
      return kKeyEsc;
    default:
      return kKeyEnd;
  }
}

// Takes the pending click: on a button it stands for the button's key; on
// a field it makes that field the current one (a radio choice or check box
// is set and its marks redrawn) and stands for 0, staying there.  A click on
// nothing leaves the key as it came.
KeyCode TakeClick(const PageTargets& targets, const FieldDescriptor* form, int* current,
                  KeyCode key) {
  const ScreenPosition click = PendingClick();
  ClearPendingClick();
  const MouseTarget* hit = targets.Hit(click);
  if (hit == nullptr) return key;
  if (hit->kind != kFieldTarget && hit->kind != kChoiceTarget) return ButtonKey(hit->kind);
  *current = hit->field;
  if (hit->kind == kChoiceTarget) {
    const FieldDescriptor& e = form[*current];
    StoreInt16(e, e.type == CHECKBOX ? (StoredInt16(e) == 0 ? 1 : 0) : hit->choice);
    DrawMarks(e);
  }
  return 0;
}

}  // namespace

std::int16_t EditForm(const FieldDescriptor* form, int start) {
  ClearPendingClick();
  const TableShape shape = CheckTable(form);
  if (shape.error != nullptr) return Invalid(shape.error);
  int page = start < 0 ? 0 : PageOf(form, start);
  if (page == 0) return Invalid("Invalid starting field");

  PageTargets targets;
  bool firstSetUp = true;
  for (;;) {
    DrawFormPage(form, page);
    const PageEntries entries = *FindPage(form, page);
    if (!HasInput(form, entries)) {
      char message[48];
      std::snprintf(message, sizeof message, "No input fields in page %d of form", page);
      return Invalid(message);
    }
    if (MouseButtons() > 0 && !targets.Build(form, entries)) return kFormNoMemory;
    int current = firstSetUp && start != 0 ? start : entries.first;
    firstSetUp = false;
    KeyCode lastKey = kKeyEnter;

    bool pageChange = false;
    while (!pageChange) {
      CurrentField = static_cast<std::int16_t>(current);
      KeyCode key = EditField(form[current], lastKey, page, shape.pages);
      // A key of 0 (after F1 or a refused value) means "stay on the field";
      // handed on as the entry key it would trap the walk on a field that
      // answers with its entry key (no choices, or only one), where even Esc
      // would be swallowed.  Such a field is passed as after Enter instead.
      lastKey = key != 0 ? key : kKeyEnter;
      if (AbortForm) {
        AbortForm = false;
        return kFormAborted;
      }
      if (ClickPending()) key = TakeClick(targets, form, &current, key);
      switch (key) {
        case kKeyUp:
          --current;
          break;
        case kKeyEnter:
        case kKeyDown:
          ++current;
          break;
        case kKeyPgUp:
          --page;
          pageChange = true;
          break;
        case kKeyPgDn:
          ++page;
          pageChange = true;
          break;
        case kKeyEnd:
          return static_cast<std::int16_t>(current);
        case kKeyEsc:
          return kFormEscaped;
        default:
          break;
      }
      if (current < entries.first) current = entries.end - 1;
      if (current >= entries.end) current = entries.first;
    }

    if (page < 1 || page > shape.pages) {
      page = page < 1 ? 1 : shape.pages;
      Tone(kRejectFrequency, kRejectSeconds);
    }
    targets.Release();
  }
}

}  // namespace kpx::textui
