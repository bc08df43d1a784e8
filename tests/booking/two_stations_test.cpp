// Two stations on one salon's book: this station's window, driven as the
// clerk drives it, and another station that writes the same file through a
// connection of its own while the window has the day open.
#include <sqlite3.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "booking/frmReservation.h"
#include "platform/db/database.h"
#include "tests/booking/book_fixture.h"

namespace {

using booking::Reservation;

const QDate kDay(2026, 3, 10);
const QString kDayText = QStringLiteral("2026-03-10");

class TwoStations : public BookFixture {
 protected:
  // The other station stores one slot of Ann's day: into the day's row, or a
  // new row when the day has none.
  static void otherStationStores(const char* field, const QString& text) {
    auto other = db::Database::open(bookFile());
    const QString name = QString::fromLatin1(field);
    if (other->execute(
            QStringLiteral("UPDATE tblSalonReserv SET [%1] = ? WHERE szDate_da = ? AND szName_na = 'Ann'")
                .arg(name),
            {text, kDayText}) == 0) {
      other->execute(
          QStringLiteral("INSERT INTO tblSalonReserv (szDate_da, szName_na, [%1]) VALUES (?, 'Ann', ?)")
              .arg(name),
          {kDayText, text});
    }
  }
  static std::string storedSlot(const char* field) {
    return stored(std::string("SELECT \"") + field + "\" FROM tblSalonReserv WHERE szName_na = 'Ann'");
  }
  // This station's book, open on Ann's day.
  static void openAnnsDay() {
    openBook();
    pickDay(kDay);
    pickStylist("Ann");
  }
  void expectOnAnnsDayShowing(const std::string& at900, const std::string& at1000, const std::string& at200) {
    ASSERT_TRUE(Reservation().IsLoaded());
    EXPECT_EQ(Reservation().Calendar1.Value(), kDay);
    EXPECT_EQ(shown(Reservation().cmbID), "Ann");
    EXPECT_EQ(shown(slot(1)), at900);
    EXPECT_EQ(shown(slot(3)), at1000);
    EXPECT_EQ(shown(slot(11)), at200);
    EXPECT_FALSE(Reservation().cmdSave.Visible());
    EXPECT_EQ(Reservation().Tag(), QString());
  }
};

// The other station saves after this window read the day, then this window
// saves: each slot keeps the last change made to it knowingly. The window
// then shows the day as stored.
struct Meeting {
  const char* name;
  const char* before900;  // the 9:00 slot stored before the window read the day; nullptr: no row
  const char* otherField;
  const char* otherText;
  int mySlot;
  const char* myText;
  const char* stored900;
  const char* stored1000;
  const char* stored200;
  const char* told;  // the line of the message naming the slot; nullptr: nothing told
};

void PrintTo(const Meeting& m, std::ostream* os) {
  *os << m.name;
}

class BookMeetings : public TwoStations, public ::testing::WithParamInterface<Meeting> {};

TEST_P(BookMeetings, EachSlotKeepsItsLastKnowingChange) {
  const Meeting& m = GetParam();
  if (m.before900) storedRow(kDayText, QStringLiteral("Ann"), QString::fromUtf8(m.before900));
  openAnnsDay();
  otherStationStores(m.otherField, QString::fromUtf8(m.otherText));
  type(slot(m.mySlot), QString::fromUtf8(m.myText));
  if (m.told) messages_->answer(forms::vbOK);
  press(Reservation().cmdSave);

  EXPECT_EQ(rowCount(), "1");
  EXPECT_EQ(storedSlot("900"), m.stored900);
  EXPECT_EQ(storedSlot("1000"), m.stored1000);
  EXPECT_EQ(storedSlot("200"), m.stored200);
  if (m.told) {
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_TRUE(messages_->shown()[0].prompt.contains(QString::fromUtf8(m.told)))
        << messages_->shown()[0].prompt.toStdString();
  } else {
    EXPECT_TRUE(messages_->shown().empty());
  }
  auto onScreen = [](const char* s) { return std::string(s == std::string("<null>") ? "" : s); };
  expectOnAnnsDayShowing(onScreen(m.stored900), onScreen(m.stored1000), onScreen(m.stored200));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookMeetings,
    ::testing::Values(Meeting{"DifferentSlotsOfADayWithoutARow", nullptr, "1000", "ALICE A", 11, "BOB B",
                              "<null>", "ALICE A", "BOB B", nullptr},
                      Meeting{"ABookingCancelledThereStaysCancelled", "Mrs Lee", "900", "", 11, "BOB B", "",
                              "<null>", "BOB B", nullptr},
                      Meeting{"TheSameSlot", nullptr, "1000", "ALICE A", 3, "BOB B", "<null>", "ALICE A",
                              "<null>", "10:00 AM: \"ALICE A\"; \"BOB B\" typed here was not saved."},
                      Meeting{"TheSameSlotEmptiedThere", "Mrs Lee", "900", "", 1, "Mrs Lee, colour", "",
                              "<null>", "<null>",
                              "9:00 AM: now empty; \"Mrs Lee, colour\" typed here was not saved."},
                      Meeting{"TheSameSlotEmptiedHere", "Mrs Lee", "900", "Mrs Lee, cut", 1, "",
                              "Mrs Lee, cut", "<null>", "<null>",
                              "9:00 AM: \"Mrs Lee, cut\"; emptying it here was not saved."},
                      Meeting{"TheSameTextOnBoth", nullptr, "200", "BOB B", 11, "BOB B", "<null>", "<null>",
                              "BOB B", nullptr}),
    [](const ::testing::TestParamInfo<Meeting>& info) { return std::string(info.param.name); });

// Every road that stores the slots of a day tells of a slot the other
// station booked meanwhile and stays on that day, which now shows what is
// stored; the rest of what was typed is stored.
struct ConflictRoad {
  const char* name;
  void (*take)();
};

void PrintTo(const ConflictRoad& r, std::ostream* os) {
  *os << r.name;
}

class BookConflictRoads : public TwoStations, public ::testing::WithParamInterface<ConflictRoad> {};

TEST_P(BookConflictRoads, TellAndStayOnTheStoredDay) {
  openAnnsDay();
  otherStationStores("1000", QStringLiteral("ALICE A"));
  type(slot(3), QStringLiteral("BOB B"));
  type(slot(11), QStringLiteral("CAROL C"));
  messages_->answer(forms::vbOK);

  GetParam().take();

  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_TRUE(
      messages_->shown()[0].prompt.contains("10:00 AM: \"ALICE A\"; \"BOB B\" typed here was not saved."))
      << messages_->shown()[0].prompt.toStdString();
  EXPECT_EQ(storedSlot("1000"), "ALICE A");
  EXPECT_EQ(storedSlot("200"), "CAROL C");
  expectOnAnnsDayShowing("", "ALICE A", "CAROL C");

  // Nothing is pending any more: the book now closes without a word.
  press(Reservation().cmdClose);
  EXPECT_FALSE(Reservation().IsLoaded());
  EXPECT_EQ(messages_->shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookConflictRoads,
    ::testing::Values(ConflictRoad{"SaveButton", [] { TwoStations::press(Reservation().cmdSave); }},
                      ConflictRoad{"AnotherDayPicked", [] { TwoStations::pickDay(kDay.addDays(1)); }},
                      ConflictRoad{"AnotherStylistPicked", [] { TwoStations::pickStylist("Bea"); }},
                      ConflictRoad{"CloseButton", [] { TwoStations::press(Reservation().cmdClose); }}),
    [](const ::testing::TestParamInfo<ConflictRoad>& info) { return std::string(info.param.name); });

// The other station is storing its booking of the day (it holds the write
// lock, its row written, not yet committed) when this station's Save is
// pressed: the save waits for it and compares with what it stored, so the
// two saves never interleave.
class BookSavedAtOnce : public TwoStations, public ::testing::WithParamInterface<bool> {};

TEST_P(BookSavedAtOnce, TheLaterSaveSeesTheEarlierOne) {
  const bool sameSlot = GetParam();
  openAnnsDay();
  type(slot(sameSlot ? 3 : 11), QStringLiteral("BOB B"));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(bookFile().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "INSERT INTO tblSalonReserv (szDate_da, szName_na, \"1000\") "
                         "VALUES ('2026-03-10', 'Ann', 'ALICE A')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::thread commitLater([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  if (sameSlot) messages_->answer(forms::vbOK);
  press(Reservation().cmdSave);
  commitLater.join();
  sqlite3_close(other);

  EXPECT_EQ(rowCount(), "1") << "one row for the day and stylist";
  EXPECT_EQ(storedSlot("1000"), "ALICE A");
  if (sameSlot) {
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_TRUE(
        messages_->shown()[0].prompt.contains("10:00 AM: \"ALICE A\"; \"BOB B\" typed here was not saved."));
    expectOnAnnsDayShowing("", "ALICE A", "");
  } else {
    EXPECT_EQ(storedSlot("200"), "BOB B");
    EXPECT_TRUE(messages_->shown().empty());
    expectOnAnnsDayShowing("", "ALICE A", "BOB B");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BookSavedAtOnce, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TheSameSlot" : "DifferentSlots");
                         });

}  // namespace
