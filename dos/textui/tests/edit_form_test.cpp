// EditForm on the virtual console: the table checks, the walk with its wrap
// and page changes, the results, and the mouse targets.
#include "dos/textui/edit_form.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/textui/form_table.h"
#include "dos/textui/tests/edit_storage.h"
#include "dos/textui/tests/edit_test_support.h"

namespace kpx::textui {
namespace {

using namespace std::string_literals;

const char* const kNoYes[] = {"No", "Yes"};
const char* const kModes[] = {"Plain", "Fancy", "Odd"};

// Entry indices of the three-page test form.
enum : int {
  kCount = 2,
  kUnits = 4,
  kFlag = 5,
  kName = 6,
  kLength = 12,
  kMode = 13,
  kLetter = 17,
};

class EditFormTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    saved_ = MouseTargetStorage;
    record.fill(0);
    StoreInt16(Field(kCount), 25);
    StoreDouble(Field(kLength), 1.5);
    std::copy_n("ABC", 3, record.begin() + 7);
  }
  void TearDown() override { MouseTargetStorage = saved_; }

  const FieldDescriptor& Field(int index) const { return form[index]; }

  // Odd offsets: the stored numbers need no alignment.
  std::array<std::uint8_t, 40> record{};
  std::vector<FieldDescriptor> form = {
      Descriptor(NEWPAGE, 1, 1, "", 22, 80),
      Descriptor(BOX, 1, 1, " Test form ", 22, 80),
      Descriptor(INTEGER, 3, 2, "Count", 3, 30).Value(record.data() + 1).Format("%-8d"),
      Descriptor(TEXT, 4, 2, "(a note)", 0, 0),
      Descriptor(RADIOROW, 5, 2, "Units", 5, 30).Value(record.data() + 3).Choices(kNoYes, 2),
      Descriptor(CHECKBOX, 7, 2, "Flag", 7, 30).Value(record.data() + 5),
      Descriptor(ALPHANUM, 9, 2, "Name", 9, 30).Value(record.data() + 7).Format("%-9s"),
      Descriptor(ENDBUTTON, 20, 10, " End ", 0, 0),
      Descriptor(ESCBUTTON, 20, 20, " Esc ", 0, 0),
      Descriptor(PGUPBUTTON, 20, 30, " PgUp ", 0, 0),
      Descriptor(PGDNBUTTON, 20, 40, " PgDn ", 0, 0),
      Descriptor(NEWPAGE, 1, 1, "", 22, 80),
      Descriptor(DECIMAL, 3, 2, "Length", 3, 30).Value(record.data() + 17).Format("%-8.2f"),
      Descriptor(CHOICE, 5, 2, "Mode", 5, 30).Value(record.data() + 25).Choices(kModes, 3),
      Descriptor(DISPLAY, 7, 2, "Shown", 7, 30).Format("display text"),
      Descriptor(PGUPBUTTON, 20, 30, " PgUp ", 0, 0),
      Descriptor(NEWPAGE, 1, 1, "", 22, 80),
      Descriptor(CHARACTER, 3, 2, "Letter", 3, 30).Value(record.data() + 27).Format("%c"),
      Descriptor(BLANK, 0, 0, "", 0, 0),
      Descriptor(ENDFORM, 0, 0, "", 0, 0),
  };

 private:
  TargetStorage saved_{};
};

TEST_F(EditFormTest, StartOnThePageFrameBeginsAtTheFirstField) {
  console.PushKeys({kKeyEsc});
  EXPECT_EQ(EditForm(form.data(), 1), kFormEscaped);
  EXPECT_EQ(CurrentField, kCount);
  EXPECT_EQ(console.CharAt(1, 1), 218);  // the frame is on show
  EXPECT_EQ(console.Span(3, 30, 31), "25");
}

TEST_F(EditFormTest, WalkWrapsWithinThePage) {
  // Down the page and round: past the buttons back to the first field.
  console.PushKeys({kKeyEnter, kKeyEnter, kKeyDown, kKeyEnter, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 1), kCount);
  // Up from the first field reaches the last one through the wrap.
  console.PushKeys({kKeyUp, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 0), kName);
  // A start on a later field begins there.
  console.PushKeys({kKeyUp, kKeyUp, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), kName), kUnits);
}

TEST_F(EditFormTest, PageKeysStopAtTheEndsWithATone) {
  console.PushKeys({kKeyPgDn, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 1), kLength);
  EXPECT_EQ(console.Span(7, 30, 41), "display text");
  EXPECT_EQ(Tones(kRejectTone), 0);

  console.PushKeys({kKeyPgDn, kKeyPgDn, kKeyPgDn, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 1), kLetter);
  EXPECT_EQ(Tones(kRejectTone), 1);
  EXPECT_EQ(console.Snapshots().back().Span(MessageRow, 67, 79), "Page  3 of  3");

  console.PushKeys({kKeyPgUp, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 1), kCount);
  EXPECT_EQ(Tones(kRejectTone), 2);
  // The start index only picks the first page; a page change starts at its top.
  console.PushKeys({kKeyPgUp, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), kLetter), kLength);
}

TEST_F(EditFormTest, EndAndEscKeepEveryStoredValue) {
  console.PushKeys({'9', kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 1), kCount);
  EXPECT_EQ(StoredInt16(Field(kCount)), 9);

  console.PushKeys({'4', '2', kKeyPgDn, '7', kKeyEsc});
  EXPECT_EQ(EditForm(form.data(), 1), kFormEscaped);
  EXPECT_EQ(StoredInt16(Field(kCount)), 42);
  EXPECT_EQ(StoredDouble(Field(kLength)), 7.0);
}

TEST_F(EditFormTest, TableErrorsAreShownAndGiveMinusOne) {
  std::vector<FieldDescriptor> badType = form;
  badType[14].type = 150;
  std::vector<FieldDescriptor> noEnd(300, Descriptor(TEXT, 2, 2, "x", 0, 0));
  noEnd[0] = form[0];
  noEnd[1] = form[kCount];
  std::vector<FieldDescriptor> noPage = {form[kCount], form.back()};
  std::vector<FieldDescriptor> decorationsOnly = form;
  for (int i : {12, 13, 14}) decorationsOnly[i].type = TEXT;
  // Nothing on page 2 waits for a key: the walk would turn for ever.
  std::vector<FieldDescriptor> nothingToEdit = form;
  nothingToEdit[12].type = BLANK;
  nothingToEdit[13].choiceCount = 0;
  const struct {
    const std::vector<FieldDescriptor>* table;
    int start;
    std::vector<KeyCode> keys;
    std::string message;
  } cases[] = {
      {&badType, 1, {}, "Invalid field type in form, or missing ENDFORM"},
      {&noEnd, 1, {}, "Invalid field type in form, or missing ENDFORM"},
      {&noPage, 0, {}, "No NEWPAGE field found in form"},
      {&form, -1, {}, "Invalid starting field"},
      {&form, 25, {}, "Invalid starting field"},
      {&decorationsOnly, 1, {kKeyPgDn}, "No input fields in page 2 of form"},
      {&nothingToEdit, 1, {kKeyPgDn}, "No input fields in page 2 of form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    console.PushKeys(c.keys);
    console.PushKey(kKeySpace);  // the key the message waits for
    EXPECT_EQ(EditForm(c.table->data(), c.start), kFormInvalid);
    EXPECT_TRUE(console.ScriptEmpty());
    const Snapshot& shown = console.Snapshots().back();
    const int from = (80 - static_cast<int>(c.message.size())) / 2;
    EXPECT_EQ(shown.Span(MessageRow, from, from + static_cast<int>(c.message.size()) - 1),
              c.message);
  }
  // A start on a page's NEWPAGE entry or on the ENDFORM itself is within the table.
  console.PushKeys({kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 11), kLength);
  console.PushKeys({kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 19), kLetter);
}

TEST_F(EditFormTest, ClicksMoveToFieldsChoicesAndButtons) {
  WithMouse();
  // The second choice of the radio field, clicked while on Count.
  Click(5, 39);
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kUnits);
  EXPECT_EQ(StoredInt16(Field(kUnits)), 1);

  // The check box toggles where it is clicked; editing goes on there.
  Click(7, 30);
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kFlag);
  EXPECT_EQ(StoredInt16(Field(kFlag)), 1);

  // A click on a value area moves there; one on empty screen acts as Enter.
  Click(9, 39);
  Click(15, 60);
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kCount);
  Click(15, 60);
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kUnits);

  // Buttons: PgDn, then PgUp back, End and Esc.
  Click(20, 40);
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kLength);
  Click(20, 40);
  Click(20, 37);  // the closing bracket of " PgUp "
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kCount);
  console.PushKey('5');
  Click(20, 16);
  EXPECT_EQ(EditForm(form.data(), 1), kCount);
  EXPECT_EQ(StoredInt16(Field(kCount)), 5);
  Click(20, 20);
  EXPECT_EQ(EditForm(form.data(), 1), kFormEscaped);
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(EditFormTest, NoStorageForTargetsGivesMinusFour) {
  MouseTargetStorage.allocate = [](std::size_t) -> void* { return nullptr; };
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(form.data(), 1), kCount);  // no mouse: no targets needed
  WithMouse();
  EXPECT_EQ(EditForm(form.data(), 1), kFormNoMemory);
}

std::vector<std::string> gChecked;
int gRefusals = 0;
bool gAbort = false;

int CountingCheck(const char* text, char* message) {
  gChecked.emplace_back(text);
  if (gAbort) AbortForm = true;
  if (gRefusals > 0) {
    --gRefusals;
    std::snprintf(message, kCheckMessageSize, "Try again");
    return 0;
  }
  return 1;
}

TEST_F(EditFormTest, CheckRoutineKeepsTheWalkOnTheFieldOrAbortsTheForm) {
  form[kCount].check = CountingCheck;
  gChecked.clear();
  gRefusals = 1;
  gAbort = false;
  console.PushKeys({'1', kKeyEnter, kKeySpace, '2', kKeyEnter, kKeyEnd});
  EXPECT_EQ(EditForm(form.data(), 1), kUnits);
  EXPECT_EQ(gChecked, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(StoredInt16(Field(kCount)), 2);
  EXPECT_EQ(Tones(kRefuseTone), 1);

  gAbort = true;
  console.PushKeys({'3', kKeyEnter});
  EXPECT_EQ(EditForm(form.data(), 1), kFormAborted);
  EXPECT_FALSE(AbortForm);
  EXPECT_EQ(StoredInt16(Field(kCount)), 3);
}

TEST_F(EditFormTest, FieldsThatAnswerWithTheEntryKeyDoNotTrapTheWalk) {
  const char* const one[] = {"Only"};
  // The click that dismisses F1's message lands on a choice field that has
  // nothing to offer: the walk passes it like Enter.
  std::vector<FieldDescriptor> table = {
      form[0], form[kCount], Descriptor(CHOICE, 5, 2, "Empty", 5, 30).Value(record.data() + 25),
      form[kFlag], form.back()};
  WithMouse();
  console.PushKey(kKeyF1);
  Click(5, 30);
  console.PushKey(kKeyEnd);
  EXPECT_EQ(EditForm(table.data(), 1), 3);
  EXPECT_EQ(Tones(kRejectTone), 1);

  // A one-choice field whose value was refused is edited again and then
  // left in the walk's direction.
  table[2] = Descriptor(CHOICE, 5, 2, "Single", 5, 30).Value(record.data() + 25).Choices(one, 1);
  table[2].check = CountingCheck;
  gChecked.clear();
  gRefusals = 1;
  gAbort = false;
  console.PushKeys({kKeyEnter, kKeyEsc, kKeySpace, kKeyEsc, kKeyEnd});
  EXPECT_EQ(EditForm(table.data(), 2), 3);
  EXPECT_EQ(gChecked, (std::vector<std::string>{"None", "None"}));
  EXPECT_TRUE(console.ScriptEmpty());
}

}  // namespace
}  // namespace kpx::textui
