// Long random key and click sequences through EditForm over a form of every
// field type, bound to a random record with guard bytes between the fields.
// Under the sanitizers this shows any out-of-bounds access; the test itself
// checks that nothing outside the fields' storage changes and that every
// cell written lies on the screen.  The number of walks and the seed come
// from KPX_RANDOM_WALKS and KPX_RANDOM_SEED (300 and 20261222 by default),
// so every run with the same pair is the same and a long run is one setting.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dos/textui/edit_field.h"
#include "dos/textui/edit_form.h"
#include "dos/textui/form_table.h"
#include "dos/textui/screen.h"
#include "dos/textui/tests/edit_test_support.h"
#include "dos/textui/virtual_console.h"

namespace kpx::textui {
namespace {

// Each walk draws a record, a script and a start index from one generator, runs EditForm on them
// and checks what is left behind. RandomRecord owns the field bytes and BuildForm points its
// descriptors into them, so the record has to outlive the form. Script queues all input before the
// form starts. BoundsConsole counts cells written off the screen, while RandomRecord::Outside
// gathers the bytes around the fields for a comparison before and after. The results are tallied
// over the walks, and a long enough run must have met all four kinds.
class BoundsConsole : public VirtualConsole {
 public:
  using VirtualConsole::VirtualConsole;
  void WriteCell(int row, int column, Cell cell) override {
    if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) ++outside_;
    VirtualConsole::WriteCell(row, column, cell);
  }
  int Outside() const { return outside_; }

 private:
  int outside_ = 0;
};

// Refuses now and then, fills its whole message buffer, and rarely stops
// the form.
int gCheckCalls = 0;
// Returns 1 to accept and 0 to refuse. The counter is never reset, so it runs on from walk to
// walk: call 7 refuses, call 53 accepts but sets AbortForm, and call 371, a multiple of both, does
// both at once.
int MoodyCheck(const char*, char* message) {
  ++gCheckCalls;
  if (gCheckCalls % 53 == 0) AbortForm = true;
  if (gCheckCalls % 7 != 0) return 1;
  // The buffer is filled without a NUL, so whoever shows the message has to stop at
  // kCheckMessageSize.
  std::memset(message, 'm', kCheckMessageSize);
  return 0;
}

const char* const kThree[] = {"Alpha", "beta", "Gamma"};
const char* const kNoYes[] = {"No", "Yes"};
const char* const kOne[] = {"Only"};
// The first text has 26 characters, hence the 27 bytes taken for the "Wide" field. A longer text
// needs a larger Take, or a proper store would show up as a changed guard byte.
const char* const kLong[] = {"A rather long first choice", "Second", "Third choice text", "Fourth"};
const char* const kColumn[] = {"One", "Two", "Three", "Four", "Five"};

// The record: field storage handed out at odd offsets with guard gaps.
class RandomRecord {
 public:
  // Fields can start with values no edit would leave, such as choice numbers out of range or text
  // without a NUL. The vector never grows after this, which keeps the pointers from Take valid.
  explicit RandomRecord(std::mt19937& random) : bytes_(kSize) {
    for (auto& b : bytes_) b = static_cast<std::uint8_t>(random());
  }
  // Notes each piece as a half-open range. Take(2), Take(1) and Take(10) on a new record give 3 to
  // 5, 8 to 9 and 12 to 22. All pieces and gaps together must fit in kSize; this form ends at 255.
  void* Take(int size) {
    next_ += 3;  // guard gap, and an odd start
    void* at = bytes_.data() + next_;
    ranges_.push_back({next_, next_ + size});
    next_ += size;
    return at;
  }
  // Joins the gaps before, between and after the ranges, relying on Take to add them in ascending
  // order. Two results compare only if no Take came between them.
  std::vector<std::uint8_t> Outside() const {
    std::vector<std::uint8_t> out;
    std::size_t from = 0;
    for (const auto& r : ranges_) {
      out.insert(out.end(), bytes_.begin() + static_cast<long>(from),
                 bytes_.begin() + static_cast<long>(r.first));
      from = r.second;
    }
    out.insert(out.end(), bytes_.begin() + static_cast<long>(from), bytes_.end());
    return out;
  }
  std::uint8_t* Raw(std::size_t offset) { return bytes_.data() + offset; }

 private:
  static constexpr std::size_t kSize = 1024;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::pair<std::size_t, std::size_t>> ranges_;
  std::size_t next_ = 0;
};

std::vector<FieldDescriptor> BuildForm(RandomRecord& r) {
  // A braced list is evaluated left to right, so storage follows the order of the entries. Each
  // size must cover what its field may store, for instance 2 bytes for an integer and 8 for a
  // double. The DISPLAY text is random bytes that may hold no NUL, so its text size of 10 has to
  // bound the reading.
  std::vector<FieldDescriptor> f = {
      Descriptor(NEWPAGE, 1, 1, "", 22, 80),
      Descriptor(BOX, 1, 1, " Every type ", 22, 80),
      Descriptor(CHOICE, 2, 2, "Choice", 2, 30).Value(r.Take(2)).Choices(kThree, 3),
      Descriptor(CHARACTER, 3, 2, "Character", 3, 30)
          .Value(r.Take(1))
          .Format("%c")
          .CaseMode(1)
          .Allowed("ABCXYZ "),
      Descriptor(ALPHANUM, 4, 2, "Code", 4, 30).Value(r.Take(10)).Format("%-9s").TextSize(10),
      Descriptor(ALPHANUM, 5, 2, "Short", 5, 30).Value(r.Take(4)).Format("%-3s").CaseMode(2),
      Descriptor(INTEGER, 6, 2, "Integer", 6, 30).Value(r.Take(2)).Format("%-6d"),
      Descriptor(DECIMAL, 7, 2, "Decimal", 7, 30).Value(r.Take(8)).Format("%-8.2f"),
      Descriptor(CHOICETEXT, 8, 2, "Choice text", 8, 30).Value(r.Take(6)).Choices(kThree, 3),
      Descriptor(CHECKBOX, 9, 2, "Check box", 9, 30).Value(r.Take(2)),
      Descriptor(RADIOROW, 10, 2, "Radio row", 10, 30).Value(r.Take(2)).Choices(kNoYes, 2),
      Descriptor(RADIOCOLUMN, 11, 2, "Radio column", 11, 30).Value(r.Take(2)).Choices(kThree, 3),
      Descriptor(DISPLAY, 14, 2, "Shown", 14, 30)
          .Format(static_cast<const char*>(r.Take(10)))
          .TextSize(10),
      Descriptor(BLANK, 0, 0, "", 0, 0),
      Descriptor(HLINE, 15, 2, "", 15, 79),
      Descriptor(DOUBLEVLINE, 2, 60, "", 13, 60),
      Descriptor(CENTERTEXT, 16, 2, "centred", 16, 79),
      Descriptor(RIGHTTEXT, 17, 2, "right", 17, 79),
      Descriptor(TEXT, 18, 2, "text", 0, 0),
      Descriptor(-40, 18, 20, "odd decoration", 0, 0),
      Descriptor(ENDBUTTON, 20, 10, " End ", 0, 0),
      Descriptor(ESCBUTTON, 20, 20, " Esc ", 0, 0),
      Descriptor(PGUPBUTTON, 20, 30, " PgUp ", 0, 0),
      Descriptor(PGDNBUTTON, 20, 40, " PgDn ", 0, 0),
      // Page 2: fields at the screen's edges and choices with little to offer.
      Descriptor(NEWPAGE, 1, 1, "", 25, 80),
      Descriptor(DOUBLEBOX, 1, 1, "", 24, 80),
      Descriptor(ALPHANUM, 2, 75, "", 2, 75)
          .Value(r.Take(10))
          .Format("%-9s")
          .CaseMode(1)
          .TextSize(10),
      Descriptor(ALPHANUM, 3, 1, "", 3, 1).Value(r.Take(82)).Format("%-81s").TextSize(82),
      Descriptor(RADIOCOLUMN, 22, 2, "Low column", 22, 70).Value(r.Take(2)).Choices(kColumn, 5),
      Descriptor(RADIOROW, 5, 2, "Long row", 5, 10).Value(r.Take(2)).Choices(kLong, 4),
      Descriptor(CHOICE, 6, 2, "One choice", 6, 30).Value(r.Take(2)).Choices(kOne, 1),
      Descriptor(CHOICE, 7, 2, "No choice", 7, 30).Value(r.Take(2)),
      Descriptor(CHOICETEXT, 8, 2, "Wide", 8, 60).Value(r.Take(27)).Choices(kLong, 4),
      Descriptor(DECIMAL, 9, 2, "Fine", 9, 30).Value(r.Take(8)).Format("%-20.15f"),
      Descriptor(INTEGER, 10, 2, "Tiny", 10, 79).Value(r.Take(2)).Format("%2d"),
      Descriptor(CHECKBOX, 25, 80, "", 25, 80).Value(r.Take(2)),
      Descriptor(PGUPBUTTON, 23, 70, " Back to the first page ", 0, 0),
      // Page 3: a lone field among nothing.
      Descriptor(NEWPAGE, 5, 5, "", 10, 60),
      Descriptor(CHARACTER, 6, 6, "Last", 6, 30).Value(r.Take(1)).Format("%c"),
      Descriptor(ENDFORM, 0, 0, "", 0, 0),
  };
  // Input fields whose label row divides by 3 get the check, such as Character on row 3, so a page
  // mixes checked and unchecked fields.
  for (FieldDescriptor& d : f) {
    if (d.type >= CHOICE && d.type <= RADIOCOLUMN && (d.labelRow % 3) == 0) d.check = MoodyCheck;
  }
  return f;
}

constexpr KeyCode kEditKeys[] = {kKeyLeft,   kKeyRight,  kKeyHome,      kKeyBackspace,
                                 kKeyDelete, kKeyInsert, kKeyCtrlRight, kKeySpace,
                                 9,          0x3C00,     0x1E00};
constexpr KeyCode kRareKeys[] = {kKeyUp, kKeyDown, kKeyPgUp, kKeyPgDn, kKeyF1, kKeyEnter};

class Script {
 public:
  Script(std::mt19937& random, BoundsConsole& console) : random_(random), console_(console) {}

  // Out of a hundred items about 14 are clicks and only one is a deliberate End or Esc; a larger
  // share of those would end most walks early.
  void Push(int items) {
    for (int i = 0; i < items; ++i) {
      const int pick = Below(100);
      if (pick < 40) {
        console_.PushKey(static_cast<KeyCode>(32 + Below(95)));  // printable
      } else if (pick < 65) {
        console_.PushKey(kEditKeys[Below(std::size(kEditKeys))]);
      } else if (pick < 80) {
        console_.PushKey(kRareKeys[Below(std::size(kRareKeys))]);
      } else if (pick < 85) {
        // Gives 1 to 255; zero is left out because a zero byte announces an extended key.
        console_.PushKey(static_cast<KeyCode>(1 + Below(255)));  // any byte key
      } else if (pick < 86) {
        console_.PushKey(Below(2) ? kKeyEnd : kKeyEsc);
      } else {
        // Clicks anywhere, often on the rows where the targets are.
        const int button = Below(10) < 8 ? kLeftButton : Below(2) ? kMiddleButton : kRightButton;
        const int row = Below(3) ? 1 + Below(25) : 20;
        // Positions are in pixels, 8 to a cell: row 20 gives 152 to 159, and columns span 0 to
        // 639.
        console_.PushRelease(button, Below(80 * 8), (row - 1) * 8 + Below(8));
      }
    }
    // Enough ways out: Esc ends every field and every message.
    for (int i = 0; i < 8; ++i) console_.PushKey(kKeyEsc);
  }

 private:
  int Below(std::size_t n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  std::mt19937& random_;
  BoundsConsole& console_;
};

void* NoMemory(std::size_t) {
  return nullptr;
}

constexpr unsigned long kDefaultWalks = 300;
constexpr unsigned long kDefaultSeed = 20261222;

// The number in the environment variable, or the fallback when it is unset.
unsigned long FromEnvironment(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  // An empty variable counts as unset. strtoul would turn it into 0 without failing the check
  // below, and the test would pass without a single walk.
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  EXPECT_EQ(*end, '\0') << name << " is not a number: " << text;
  return value;
}

TEST(EditRandomTest, RandomKeysAndClicksStayInsideTheirBounds) {
  const unsigned long walks = FromEnvironment("KPX_RANDOM_WALKS", kDefaultWalks);
  const unsigned long seed = FromEnvironment("KPX_RANDOM_SEED", kDefaultSeed);
  std::printf("%lu walks from seed %lu\n", walks, seed);
  // All walks share this generator, so each depends on those before it. Repeating walk 120 takes
  // the same seed and at least 121 walks.
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  const TargetStorage usual = MouseTargetStorage;
  int completed = 0, escaped = 0, aborted = 0, noMemory = 0;
  for (unsigned long run = 0; run < walks; ++run) {
    SCOPED_TRACE(run);
    RandomRecord record(random);
    const std::vector<FieldDescriptor> form = BuildForm(record);
    // This has to follow BuildForm: until its Take calls have run, the fields themselves would
    // count as outside.
    const std::vector<std::uint8_t> outsideBefore = record.Outside();

    BoundsConsole console(run % 5 == 0 ? 0 : 3);
    UseConsole(console);
    MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight);
    // Walks 5, 28, 51 and so on get no memory for mouse targets. Walk 5 also has no mouse and so
    // needs none; walk 28 is the first that must report the failure.
    const bool starved = run % 23 == 5;
    MouseTargetStorage = starved ? TargetStorage{NoMemory, usual.release} : usual;
    Script(random, console).Push(200 + static_cast<int>(random() % 400));

    const int start = static_cast<int>(random() % form.size());
    std::int16_t result = 0;
    ASSERT_NO_THROW(result = EditForm(form.data(), start));

    EXPECT_EQ(record.Outside(), outsideBefore);
    EXPECT_EQ(console.Outside(), 0);
    // Nothing in this loop resets the flag, so EditForm must clear it after an abort, or the next
    // walk would start with it set.
    EXPECT_FALSE(AbortForm);
    if (starved && MouseButtons() > 0) {
      EXPECT_EQ(result, kFormNoMemory);
    } else if (result >= 0) {
      EXPECT_LT(result, static_cast<int>(form.size()) - 1);
      EXPECT_GE(form[result].type, CHOICE);
      EXPECT_LE(form[result].type, RADIOCOLUMN);
    } else {
      // kFormInvalid fails here, and so does kFormNoMemory in a walk that had its memory or had no
      // mouse.
      EXPECT_TRUE(result == kFormEscaped || result == kFormAborted) << result;
    }
    completed += result >= 0;
    escaped += result == kFormEscaped;
    aborted += result == kFormAborted;
    noMemory += result == kFormNoMemory;
  }
  MouseTargetStorage = usual;
  // A short run may miss the rarer results, so the tallies count only from the default number of
  // walks upwards.
  if (walks < kDefaultWalks) return;
  // The sequences reach every way out of the form.
  EXPECT_GT(completed, 0);
  EXPECT_GT(escaped, 0);
  EXPECT_GT(aborted, 0);
  EXPECT_GT(noMemory, 0);
}

}  // namespace
}  // namespace kpx::textui
