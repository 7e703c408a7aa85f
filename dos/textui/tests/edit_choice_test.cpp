// EditField over the fields that pick among fixed values, the check routine
// mechanism, F1, and the fields that cannot be edited.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dos/textui/edit_field.h"
#include "dos/textui/form_table.h"
#include "dos/textui/tests/edit_storage.h"
#include "dos/textui/tests/edit_test_support.h"

namespace kpx::textui {
namespace {

using namespace std::string_literals;

// Puts the value at row 8, column 30 unless told otherwise; the screen checks below rely on those
// coordinates.
FieldDescriptor PickField(std::int16_t type, void* value, const char* const* choices, int count,
                          int valueCol = 30) {
  return Descriptor(type, 8, 2, "Pick", 8, valueCol).Value(value).Choices(choices, count);
}

const char* const kGreek[] = {"Alpha", "BETA", "Gamma", "Delta"};

// One edit from stored bytes to expected bytes. The last key must be the one that ends the edit,
// because the test expects EditField to return it. An empty shownFirst skips the screen check.
struct PickCase {
  const char* name;
  std::int16_t type;
  std::string stored;
  std::vector<KeyCode> keys;
  std::string expected;
  std::string shownFirst = {};  // the choice on show when the first key is read
  int rejectTones = 0;
};

// The text buffers hold six bytes, just enough for a five-letter choice and its terminator; the s
// suffix keeps the embedded zeros. A letter search begins after the current choice and comes round
// to it last, so 'b' on BETA stays there, while 'x' matches nothing and steps to Gamma. In the
// wrapping case index 3 goes Right to 0, Right to 1 and Left to 0, and PgUp then ends the edit.
const PickCase kPickCases[] = {
    {"choicetext starts on the case-blind match",
     CHOICETEXT,
     "beta\0\0"s,
     {kKeyEnter},
     "BETA\0\0"s,
     "BETA"},
    {"choicetext letter moves to the choice",
     CHOICETEXT,
     "beta\0\0"s,
     {'g', kKeyEnter},
     "Gamma\0"s},
    {"choicetext letter is folded", CHOICETEXT, "beta\0\0"s, {'D', kKeyEnter}, "Delta\0"s},
    {"choicetext letter without a choice steps on",
     CHOICETEXT,
     "beta\0\0"s,
     {'x', kKeyEnter},
     "Gamma\0"s},
    {"choicetext own letter comes last", CHOICETEXT, "beta\0\0"s, {'b', kKeyEnter}, "BETA\0\0"s},
    {"choicetext unknown text starts on the first",
     CHOICETEXT,
     "Omega\0"s,
     {kKeyLeft, kKeyDown},
     "Delta\0"s,
     "Alpha"},
    {"choice out of range starts on the first",
     CHOICE,
     Int16Bytes(7),
     {kKeyEnter},
     Int16Bytes(0),
     "Alpha"},
    {"choice negative starts on the first",
     CHOICE,
     Int16Bytes(-1),
     {kKeySpace, kKeyEnter},
     Int16Bytes(1),
     "Alpha"},
    {"choice steps and wraps",
     CHOICE,
     Int16Bytes(3),
     {kKeyRight, kKeyRight, kKeyLeft, kKeyPgUp},
     Int16Bytes(0),
     "Delta"},
    {"choice refuses a function key",
     CHOICE,
     Int16Bytes(2),
     {0x3C00, kKeyEnter},
     Int16Bytes(2),
     "Gamma",
     1},
};

class EditChoiceTest : public EditorTest {};

TEST_F(EditChoiceTest, ChoiceListsStartStepAndStore) {
  for (const PickCase& c : kPickCases) {
    SCOPED_TRACE(c.name);
    GuardedStorage storage(c.stored);
    const FieldDescriptor field = PickField(c.type, storage.value(), kGreek, 4);
    console.ClearLog();
    console.PushKeys(c.keys);
    const std::size_t shot = console.Snapshots().size();
    EXPECT_EQ(EditField(field, kKeyEnter, 1, 1), c.keys.back());
    // Compares the whole buffer, so bytes left over from a longer old text would show up as a
    // difference.
    EXPECT_EQ(storage.Contents(), c.expected);
    EXPECT_TRUE(storage.GuardsIntact());
    EXPECT_EQ(Tones(kRejectTone), c.rejectTones);
    if (!c.shownFirst.empty()) {
      const Snapshot& s = console.Snapshots()[shot];
      // Span includes both end columns: BETA fills 30 to 33, hence 29 + 4.
      EXPECT_EQ(s.Span(8, 30, 29 + static_cast<int>(c.shownFirst.size())), c.shownFirst);
      // The choice being edited is in reverse: 7 on 0 becomes 7 * 16 + 0 = 0x70.
      EXPECT_EQ(s.At(8, 30).attribute, 0x70);
    }
  }
}

// Three entries equal the stored text when case is ignored. The last of them, index 2, must win,
// and its spelling replaces the stored one even though no key but Enter is pressed.
TEST_F(EditChoiceTest, ChoiceTextTakesTheLastOfSeveralMatches) {
  const char* const twins[] = {"beta", "Beta", "BETA", "Gamma"};
  GuardedStorage storage("bEtA\0\0"s);
  console.PushKeys({kKeyEnter});
  EXPECT_EQ(EditField(PickField(CHOICETEXT, storage.value(), twins, 4), kKeyEnter, 1, 1),
            kKeyEnter);
  EXPECT_EQ(console.Snapshots()[0].Span(8, 30, 33), "BETA");
  EXPECT_EQ(storage.Contents(), "BETA\0\0"s);
}

TEST_F(EditChoiceTest, ChoiceFieldsWithTooFewChoicesHandBackTheEntryKey) {
  const char* const one[] = {"Only"};
  GuardedStorage storage(Int16Bytes(3));
  // One choice: shown and cycled, but the walk goes on in its direction.
  console.PushKeys({kKeySpace, kKeyEnter});
  // Enter ends the edit, yet the entry key Up comes back, so a form being walked upwards keeps
  // going up past this field. The stored 3 is outside the single choice and becomes 0.
  EXPECT_EQ(EditField(PickField(CHOICE, storage.value(), one, 1), kKeyUp, 1, 1), kKeyUp);
  EXPECT_EQ(storage.Contents(), Int16Bytes(0));
  // One snapshot is taken for each key read, so two show that the field did wait for both keys.
  EXPECT_EQ(console.Snapshots().size(), 2u);

  // No choices: nothing is read and nothing stored.
  GuardedStorage none(Int16Bytes(3));
  // No key is scripted here, so each call has to return without asking for one.
  for (std::int16_t type : {CHOICE, CHOICETEXT, RADIOROW, RADIOCOLUMN}) {
    EXPECT_EQ(EditField(PickField(type, none.value(), nullptr, 0), kKeyDown, 1, 1), kKeyDown);
  }
  EXPECT_EQ(none.Contents(), Int16Bytes(3));
  EXPECT_TRUE(console.ScriptEmpty());
  // With no choices the field shows this placeholder instead of a value.
  EXPECT_EQ(console.Span(8, 30, 33), "None");
}

// Any non-zero value counts as checked and survives an edit that does not toggle it, so 5 stays 5.
// Toggling stores only 0 or 1: -3 goes to 0 and then to 1.
TEST_F(EditChoiceTest, CheckBoxKeepsAnUntouchedValue) {
  const struct {
    std::int16_t stored;
    std::vector<KeyCode> keys;
    std::int16_t expected;
  } cases[] = {
      {5, {kKeyEnter}, 5},          {5, {kKeySpace, kKeyEnter}, 0},
      {0, {kKeyLeft, kKeyDown}, 1}, {-3, {kKeyRight, kKeyRight, kKeyUp}, 1},
      {2, {'x', kKeyEnter}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    GuardedStorage storage(Int16Bytes(c.stored));
    // Snapshots pile up over the cases, so the count before the call is the index of the first one
    // it takes.
    const std::size_t shot = console.Snapshots().size();
    console.PushKeys(c.keys);
    EXPECT_EQ(EditField(PickField(CHECKBOX, storage.value(), nullptr, 0), kKeyEnter, 1, 1),
              c.keys.back());
    EXPECT_EQ(storage.Contents(), Int16Bytes(c.expected));
    EXPECT_EQ(console.Snapshots()[shot].At(8, 30).character, c.stored != 0 ? kCheckMark : ' ');
    EXPECT_EQ(console.CharAt(8, 30), c.expected != 0 ? kCheckMark : ' ');
  }
  // Only the 'x' in the last case is refused; the toggling keys make no reject tone.
  EXPECT_EQ(Tones(kRejectTone), 1);
}

// Each choice takes four cells for its mark, then its text and two spaces. "No" therefore fills
// columns 40 to 47, and the mark of "Yes" lands in column 49.
TEST_F(EditChoiceTest, RadioMarksMoveAlongRowAndColumn) {
  const char* const noYes[] = {"No", "Yes"};
  GuardedStorage row(Int16Bytes(0));
  console.PushKeys({kKeyRight, kKeyEnter});
  EXPECT_EQ(EditField(PickField(RADIOROW, row.value(), noYes, 2, 40), kKeyEnter, 1, 1), kKeyEnter);
  // A reference, not a copy, so it also sees the snapshots that the second edit adds below.
  const auto& shots = console.Snapshots();
  EXPECT_EQ(shots[0].At(8, 41).character, kRadioMark);
  EXPECT_EQ(shots[1].At(8, 41).character, ' ');
  EXPECT_EQ(shots[1].At(8, 49).character, kRadioMark);
  EXPECT_EQ(row.Contents(), Int16Bytes(1));
  EXPECT_EQ(console.Span(8, 40, 56), "( ) No  (\x0f) Yes  ");

  // An index outside the choices starts on the first; Left wraps.
  const char* const three[] = {"A", "B", "C"};
  GuardedStorage column(Int16Bytes(9));
  // These three keys give snapshots 2, 3 and 4. The 'q' is refused and leaves index 0 marked, then
  // Left wraps to index 2, which a column draws two rows down, at row 10.
  console.PushKeys({'q', kKeyLeft, kKeyEnter});
  EXPECT_EQ(EditField(PickField(RADIOCOLUMN, column.value(), three, 3, 40), kKeyEnter, 1, 1),
            kKeyEnter);
  EXPECT_EQ(column.Contents(), Int16Bytes(2));
  EXPECT_EQ(shots[2].At(8, 41).character, kRadioMark);
  EXPECT_EQ(shots[4].At(10, 41).character, kRadioMark);
  EXPECT_EQ(shots[4].At(8, 41).character, ' ');
  EXPECT_EQ(Tones(kRejectTone), 1);
}

// A check routine of the test's own: records what it was given and answers
// as told.
std::vector<std::string> gChecked;
int gVerdict = 1;
bool gAbort = false;

// A verdict of 0 refuses the value, and only then is a message written, cut to the size of the
// caller's buffer. AbortForm can be raised whatever the verdict.
int RecordingCheck(const char* text, char* message) {
  gChecked.emplace_back(text);
  if (gAbort) AbortForm = true;
  if (gVerdict == 0) std::snprintf(message, kCheckMessageSize, "Out of range: %s", text);
  return gVerdict;
}

class CheckRoutineTest : public EditorTest {
 protected:
  // The recorder's globals outlive a single test, so they are reset before each one.
  void SetUp() override {
    EditorTest::SetUp();
    gChecked.clear();
    gVerdict = 1;
    gAbort = false;
  }

  FieldDescriptor IntegerField(void* value) {
    return Descriptor(INTEGER, 4, 2, "Count", 4, 20)
        .Value(value)
        .Format("%-6d")
        .Check(RecordingCheck);
  }
};

TEST_F(CheckRoutineTest, EscStoresWithoutCheckingAndF1ChecksThenHelps) {
  GuardedStorage storage(Int16Bytes(25));
  const FieldDescriptor field = IntegerField(storage.value());
  // The first typed digit replaces the old number rather than extending it: 25 becomes 4, not 254.
  console.PushKeys({'4', kKeyEsc});
  EXPECT_EQ(EditField(field, kKeyEnter, 1, 1), kKeyEsc);
  EXPECT_EQ(storage.Contents(), Int16Bytes(4));
  EXPECT_TRUE(gChecked.empty());

  // F1 ends the edit and the final 'k' only dismisses the help message. The value is stored and
  // checked before the help appears, and the result 0 is neither F1 nor an exit key.
  console.PushKeys({'9', '0', kKeyF1, 'k'});
  EXPECT_EQ(EditField(field, kKeyEnter, 1, 1), 0);
  EXPECT_EQ(storage.Contents(), Int16Bytes(90));
  EXPECT_EQ(gChecked, std::vector<std::string>{"90"});
  EXPECT_EQ(Tones(kRejectTone), 1);
  const Snapshot& help = console.Snapshots().back();
  const int length = static_cast<int>(std::string(kSpecialKeysMessage).size());
  // The same centring sum that ShowMessageWait uses, so the span starts where the text does.
  const int from = (80 - length) / 2;
  EXPECT_EQ(help.Span(MessageRow, from, from + length - 1), kSpecialKeysMessage);
  EXPECT_EQ(MessageLine(), std::string(80, ' '));  // blanked after the key
}

TEST_F(CheckRoutineTest, RefusedValueStaysStoredAndAsksForAnotherEdit) {
  GuardedStorage storage(Int16Bytes(25));
  gVerdict = 0;
  // Down ends the edit and triggers the check; the space is there to dismiss the refusal message.
  console.PushKeys({'7', '7', kKeyDown, kKeySpace});
  EXPECT_EQ(EditField(IntegerField(storage.value()), kKeyEnter, 1, 1), 0);
  EXPECT_EQ(storage.Contents(), Int16Bytes(77));
  EXPECT_EQ(Tones(kRefuseTone), 1);
  // The refusal tone lasts 0.25 seconds: 0.25 * 182 / 10 + 1 = 5.55, cut to 5 ticks.
  EXPECT_EQ(console.Log()[1], "wait 5");
  const Snapshot& refusal = console.Snapshots().back();
  // The message has 16 characters, so it starts at (80 - 16) / 2 = 32 and ends in column 47.
  EXPECT_EQ(refusal.Span(MessageRow, 32, 47), "Out of range: 77");
  EXPECT_EQ(refusal.At(MessageRow, 32).attribute, 0x70);
}

// Every field gets a single Enter, so the check receives the text of an untouched value. A list
// hands over the choice's wording and not its index, a check box its number, and a list of one
// choice "None" instead of "Only". The alphanumeric text loses its trailing spaces but keeps the
// leading ones.
TEST_F(CheckRoutineTest, RoutineSeesTheFieldTextOfEveryType) {
  const char* const noYes[] = {"No", "Yes"};
  const char* const one[] = {"Only"};
  GuardedStorage number(Int16Bytes(25)), index(Int16Bytes(1)), flag(Int16Bytes(6)), text("YES\0"s),
      lone(Int16Bytes(0)), code("  ab  \0\0\0\0"s);
  std::vector<FieldDescriptor> fields = {
      IntegerField(number.value()),
      PickField(CHOICE, index.value(), noYes, 2),
      PickField(CHECKBOX, flag.value(), nullptr, 0),
      PickField(RADIOROW, index.value(), noYes, 2),
      PickField(CHOICETEXT, text.value(), noYes, 2),
      PickField(CHOICE, lone.value(), one, 1),
      PickField(ALPHANUM, code.value(), nullptr, 0),
  };
  fields.back().format = "%-9s";
  // Starts at 1 because IntegerField has already set the routine on the first field.
  for (std::size_t i = 1; i < fields.size(); ++i) fields[i].check = RecordingCheck;
  // The first check raises AbortForm, so the later edits run with it set and must still reach
  // their own checks.
  gAbort = true;
  for (const FieldDescriptor& f : fields) {
    console.PushKey(kKeyEnter);
    EditField(f, kKeyEnter, 1, 1);
  }
  EXPECT_EQ(gChecked, (std::vector<std::string>{"25", "Yes", "6", "Yes", "Yes", "None", "  ab"}));
  EXPECT_TRUE(AbortForm);
  // The untouched text keeps its stored bytes; the check saw the edit text.
  EXPECT_EQ(code.Contents(), "  ab  \0\0\0\0"s);
}

TEST_F(EditChoiceTest, FieldsThatCannotBeEditedHandBackTheEntryKey) {
  const std::string before = console.ScreenText();
  const std::int16_t kinds[] = {NEWPAGE, DISPLAY, BLANK, ENDFORM, BOX, ENDBUTTON, -40, 12, 150};
  for (std::int16_t type : kinds) {
    // The value pointer is null, so these types must be turned away before any storage is touched.
    FieldDescriptor f = PickField(type, nullptr, nullptr, 0);
    EXPECT_EQ(EditField(f, kKeyPgUp, 1, 1), kKeyPgUp);
  }
  EXPECT_EQ(console.ScreenText(), before);
  // Stricter than comparing the text, which would miss cells rewritten with the same characters.
  EXPECT_EQ(console.CellWrites(), 0);
}

TEST_F(EditChoiceTest, HelpLineLayout) {
  HelpLine("Integer value", 3, 12);
  // The parts fill the row exactly: 1 + 13 + 40 + 9 + 3 + 13 + 1 = 80, with the page number padded
  // to two places.
  EXPECT_EQ(MessageLine(), " Integer value" + std::string(40, ' ') + "F1 = Help" +
                               std::string(3, ' ') + "Page  3 of 12" + ' ');
  HelpLine("Alone", 1, 1);
  // Offset 63 is column 64, just after "F1 = Help"; a form of one page leaves the rest blank.
  EXPECT_EQ(MessageLine().substr(63), std::string(17, ' '));
  EXPECT_EQ(IsExitKey(ExitKeys, kKeyF1), 1);
  EXPECT_EQ(IsExitKey(ExitKeys, kKeyHome), 0);
  EXPECT_EQ(IsExitKey(ExitKeys, 0), 0);
}

}  // namespace
}  // namespace kpx::textui
