// EditForm: the table check, the page set-up and the walk over the fields.
#include "edit_form.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>

#include "edit_field.h"
#include "edit_targets.h"
#include "form_page.h"
#include "screen.h"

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
  bool Build(const FieldDescriptor* form, int first, int last) {
    Release();
    const int count = BuildTargets(form, first, last, nullptr);
    if (count == 0) return true;
    void* block =
        MouseTargetStorage.allocate(sizeof(MouseTarget) * static_cast<std::size_t>(count));
    if (block == nullptr) return false;
    targets_ = new (block) MouseTarget[count];
    count_ = count;
    BuildTargets(form, first, last, targets_);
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

// The entries of page `page`: first is the one after its NEWPAGE, last the
// one before the next NEWPAGE or the ENDFORM.
struct PageRange {
  int first;
  int last;
};
PageRange FindPage(const FieldDescriptor* form, int page) {
  int i = 0;
  for (int seen = 0;; ++i) {
    if (form[i].type == NEWPAGE && ++seen == page) break;
  }
  PageRange range{i + 1, i + 1};
  // An empty page stops at once instead of reaching into the next one.
  auto endsPage = [form](int k) { return form[k].type == NEWPAGE || form[k].type == ENDFORM; };
  while (!endsPage(range.last) && !endsPage(range.last + 1)) {
    ++range.last;
  }
  return range;
}

bool HasInput(const FieldDescriptor* form, PageRange range) {
  for (int i = range.first; i <= range.last; ++i) {
    if (WaitsForKey(form[i])) return true;
  }
  return false;
}

std::int16_t Invalid(const char* message) {
  ShowMessageWait(message);
  return kFormInvalid;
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
    const PageRange range = FindPage(form, page);
    if (!HasInput(form, range)) {
      char message[48];
      std::snprintf(message, sizeof message, "No input fields in page %d of form", page);
      return Invalid(message);
    }
    if (MouseButtons() > 0 && !targets.Build(form, range.first, range.last)) return kFormNoMemory;
    int current = firstSetUp && start != 0 ? start : range.first;
    firstSetUp = false;
    KeyCode lastKey = kKeyEnter;

    bool pageChange = false;
    while (!pageChange) {
      CurrentField = static_cast<std::int16_t>(current);
      const KeyCode key = EditField(form[current], lastKey, page, shape.pages);
      // A key of 0 (after F1 or a refused value) means "stay on the field";
      // handed on as the entry key it would trap the walk on a field that
      // answers with its entry key (no choices, or only one), where even Esc
      // would be swallowed.  Such a field is passed as after Enter instead.
      lastKey = key != 0 ? key : kKeyEnter;
      if (AbortForm) {
        AbortForm = false;
        return kFormAborted;
      }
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

      if (ClickPending()) {
        const ScreenPosition click = PendingClick();
        ClearPendingClick();
        if (const MouseTarget* hit = targets.Hit(click)) {
          switch (hit->kind) {
            case PGDNBUTTON:
              ++page;
              pageChange = true;
              break;
            case PGUPBUTTON:
              --page;
              pageChange = true;
              break;
            case ESCBUTTON:
              return kFormEscaped;
            case ENDBUTTON:
              return CurrentField;
            default: {
              current = hit->field;
              if (hit->kind == kChoiceTarget) {
                const FieldDescriptor& e = form[current];
                if (e.type == CHECKBOX) {
                  StoreInt16(e, StoredInt16(e) == 0 ? 1 : 0);
                } else {
                  StoreInt16(e, hit->choice);
                }
                char shown[kDisplayTextSize] = {};
                FormatValue(shown, e);
              }
              break;
            }
          }
        }
      }

      if (current < range.first) current = range.last;
      if (current > range.last) current = range.first;
    }

    if (page < 1 || page > shape.pages) {
      page = page < 1 ? 1 : shape.pages;
      Tone(kRejectFrequency, kRejectSeconds);
    }
    targets.Release();
  }
}

}  // namespace kpx::textui
