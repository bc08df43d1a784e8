// The appointment book, driven as the user drives it: opened in its frame as
// the launcher's button opens it, days clicked and keyed on the calendar,
// stylists chosen from the list, slots typed, Save and close pressed. The
// book's and the staff's files lie in a temporary data root; what the book
// stored is read with a connection of its own, as another station would read
// it.
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <ostream>
#include <string>
#include <vector>

#include "booking/frmReservation.h"
#include "platform/convert/datetext.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "tests/booking/book_fixture.h"
#include "tests/db/testdb.h"
#include "tests/forms/drive.h"
#include "tests/shell/shell_fixture.h"

namespace {

using booking::Reservation;

const QString kSavePrefix = QStringLiteral("The schedule could not be saved: ");

class Book : public BookFixture {};

TEST_F(Book, EachSlotBoxIsStoredInItsOwnFieldAndShownFromIt) {
  // The salon's files name the slots by their start on the 12-hour clock.
  const std::vector<std::string> fields = {"900", "930", "1000", "1030", "1100", "1130", "1200", "1230",
                                           "100", "130", "200",  "230",  "300",  "330",  "400",  "430",
                                           "500", "530", "600",  "630",  "700",  "730"};
  ASSERT_EQ(std::vector<std::string>(booking::kSlotFields.begin(), booking::kSlotFields.end()), fields);

  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Ann");
  for (int n = 1; n <= booking::kSlotCount; ++n) type(slot(n), QString::fromStdString(fields[n - 1]));
  press(Reservation().cmdSave);
  EXPECT_FALSE(Reservation().cmdSave.Visible());
  for (const std::string& field : fields)
    EXPECT_EQ(stored("SELECT \"" + field + "\" FROM tblSalonReserv"), field);

  // Closed, opened again, the day and stylist picked: the slots come back.
  press(Reservation().cmdClose);
  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Ann");
  for (int n = 1; n <= booking::kSlotCount; ++n) EXPECT_EQ(shown(slot(n)), fields[n - 1]);
  EXPECT_FALSE(Reservation().cmdSave.Visible());
}

TEST_F(Book, AFirstSaveStoresTheFilledSlotsALaterOneTheChangedOnes) {
  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Bea");
  type(slot(3), "Perm, Mrs Lee");
  EXPECT_TRUE(Reservation().cmdSave.Visible());
  EXPECT_EQ(Reservation().Tag(), QStringLiteral("Datahaschange"));
  press(Reservation().cmdSave);
  EXPECT_FALSE(Reservation().cmdSave.Visible());
  EXPECT_EQ(Reservation().Tag(), QString());
  EXPECT_EQ(rowCount(), "1");
  EXPECT_EQ(stored("SELECT szDate_da || '|' || szName_na FROM tblSalonReserv"), "2026-03-10|Bea");
  EXPECT_EQ(stored("SELECT \"1000\" FROM tblSalonReserv"), "Perm, Mrs Lee");
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv"), "<null>");
  EXPECT_EQ(stored("SELECT \"730\" FROM tblSalonReserv"), "<null>");

  type(slot(3), "");
  type(slot(22), "Cut");
  press(Reservation().cmdSave);
  EXPECT_EQ(rowCount(), "1");
  EXPECT_EQ(stored("SELECT \"1000\" FROM tblSalonReserv"), "") << "emptied: an empty text";
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv"), "<null>") << "not changed: left as stored";
  EXPECT_EQ(stored("SELECT \"730\" FROM tblSalonReserv"), "Cut");
}

TEST_F(Book, EachStylistLoadsAndSavesTheirOwnRow) {
  storedRow("2026-01-05", "Ann", "first row of the book");
  storedRow("2026-03-10", "bea", "another spelling");
  storedRow("2026-03-10", "Ann", "Ann's day");
  storedRow("2026-03-10", "Bea", "Bea's day");
  storedRow("2026-03-10", "Bea", "added at once by another station");
  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Ann");
  EXPECT_EQ(shown(slot(1)), "Ann's day");
  pickStylist("Bea");
  EXPECT_EQ(shown(slot(1)), "Bea's day") << "the first of two rows, and the name as spelt";
  type(slot(2), "Bea's edit");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT \"930\" FROM tblSalonReserv WHERE \"900\" = 'Bea''s day'"), "Bea's edit");
  EXPECT_EQ(stored("SELECT count(*) FROM tblSalonReserv WHERE \"930\" IS NOT NULL"), "1");

  pickDay(QDate(2026, 1, 5));
  pickStylist("Ann");
  EXPECT_EQ(shown(slot(1)), "first row of the book");
  type(slot(1), "first row, changed");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv WHERE szDate_da = '2026-01-05'"),
            "first row, changed");
  EXPECT_EQ(rowCount(), "5");
}

TEST_F(Book, PendingEditsAreStoredUnderTheDayAndStylistOnScreen) {
  const QDate first(2026, 3, 10), second(2026, 3, 12);
  openBook();
  pickDay(first);
  pickStylist("Ann");
  type(slot(1), "by click");
  pickDay(second);
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv WHERE szDate_da = '2026-03-10' AND szName_na = 'Ann'"),
            "by click");
  EXPECT_EQ(Reservation().txtdate.Text(), rt::ShortDate(second));
  EXPECT_EQ(shown(slot(1)), "");
  EXPECT_FALSE(Reservation().cmdSave.Visible());

  type(slot(1), "by arrow key");
  drive::pressKey(Reservation().Calendar1, Qt::Key_Right);
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv WHERE szDate_da = '2026-03-12' AND szName_na = 'Ann'"),
            "by arrow key");
  EXPECT_EQ(Reservation().Calendar1.Value(), second.addDays(1));
  EXPECT_EQ(Reservation().txtdate.Text(), rt::ShortDate(second.addDays(1)));
  EXPECT_EQ(shown(slot(1)), "");
  EXPECT_FALSE(Reservation().cmdSave.Visible());

  type(slot(1), "before the stylist changed");
  pickStylist("Bea");
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv WHERE szDate_da = '2026-03-13' AND szName_na = 'Ann'"),
            "before the stylist changed");
  EXPECT_EQ(shown(Reservation().txtID), "Bea");
  EXPECT_EQ(shown(slot(1)), "");
  EXPECT_FALSE(Reservation().cmdSave.Visible());
  EXPECT_EQ(rowCount(), "3");
}

// A name typed into the box, not picked, loads that stylist's day as the box
// is left, before a slot is written: the slots show her bookings, and Save
// stores under her name, never under the empty name shown before.
TEST_F(Book, ANameTypedIntoTheBoxLoadsItsDayWhenTheBoxIsLeft) {
  storedRow("2026-03-10", "Bea", "Bea's day");
  openBook();
  pickDay(QDate(2026, 3, 10));
  // The focus moves only in the active window.
  QWidget* window = Reservation().cmbID.widget()->window();
  window->activateWindow();
  for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(window->isActiveWindow());
  Reservation().cmbID.SetFocus();
  type(Reservation().cmbID, "Bea");
  EXPECT_EQ(shown(slot(1)), "") << "nothing loads while the name is typed";
  slot(2).SetFocus();
  EXPECT_EQ(shown(slot(1)), "Bea's day");
  EXPECT_EQ(shown(Reservation().txtID), "Bea");
  type(slot(2), "for Bea");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT szName_na || '|' || \"900\" || '|' || \"930\" FROM tblSalonReserv"),
            "Bea|Bea's day|for Bea");
  EXPECT_EQ(rowCount(), "1");
}

// Save with a name typed over the one the slots were loaded for stores the
// slots under the stylist they were loaded for (here a name typed before),
// then loads the typed stylist's day: the slots on screen were another
// stylist's, and would have been stored under her.
TEST_F(Book, SaveWithANameTypedOverTheShownOneStoresThenLoadsThatName) {
  storedRow("2026-03-10", "Ann", "Ann's day");
  storedRow("2026-03-10", "Bea", "Bea's day");
  openBook();
  pickDay(QDate(2026, 3, 10));
  type(Reservation().cmbID, "Bea");
  pickDay(QDate(2026, 3, 11));
  pickDay(QDate(2026, 3, 10));
  ASSERT_EQ(shown(slot(1)), "Bea's day");
  type(slot(2), "typed on Bea's day");
  type(Reservation().cmbID, "Ann");
  press(Reservation().cmdSave);
  EXPECT_EQ(shown(slot(1)), "Ann's day");
  EXPECT_EQ(shown(slot(2)), "");
  EXPECT_EQ(shown(Reservation().txtID), "Ann");
  EXPECT_FALSE(Reservation().cmdSave.Visible());
  EXPECT_EQ(stored("SELECT szName_na || '|' || \"930\" FROM tblSalonReserv WHERE \"930\" IS NOT NULL"),
            "Bea|typed on Bea's day");

  type(slot(2), "for Ann");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT \"930\" FROM tblSalonReserv WHERE szName_na = 'Ann'"), "for Ann");
  EXPECT_EQ(stored("SELECT \"930\" FROM tblSalonReserv WHERE szName_na = 'Bea'"), "typed on Bea's day");
  EXPECT_EQ(rowCount(), "2");
}

// The slots on screen were loaded for a typed name: picking the stylist the
// list last showed loads that stylist's day, and a save goes under them.
TEST_F(Book, PickingAStylistLoadsWhenTheSlotsShowAnotherName) {
  storedRow("2026-03-10", "Ann", "Ann's day");
  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Ann");
  type(Reservation().cmbID, "Bea");
  pickDay(QDate(2026, 3, 11));
  pickDay(QDate(2026, 3, 10));
  EXPECT_EQ(shown(slot(1)), "") << "Bea's day, loaded for the name typed";
  pickStylist("Ann");
  EXPECT_EQ(shown(slot(1)), "Ann's day");
  type(slot(2), "for Ann");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT szName_na || '|' || \"900\" || '|' || \"930\" FROM tblSalonReserv"),
            "Ann|Ann's day|for Ann");
}

// The roads by which the slots written on one day for one stylist give way
// to another day or stylist, or leave the screen: on each the slots are
// stored under the day and stylist they were written for, and what shows
// next is the day and stylist asked for.
struct Road {
  const char* name;
  void (*take)();
  const char* nameShown;  // the stylist on screen afterwards; nullptr: the book is closed
  QDate dayShown;
  const char* at900;  // what the 9:00 slot then shows
};

void PrintTo(const Road& r, std::ostream* os) {
  *os << r.name;
}

class BookRoads : public Book, public ::testing::WithParamInterface<Road> {};

TEST_P(BookRoads, SlotsBeingWrittenAreStoredUnderTheirDayAndStylist) {
  const Road& road = GetParam();
  storedRow("2026-03-10", "Bea", "Bea's day");
  storedRow("2026-03-10", "Ann", "Ann's day");
  storedRow("2026-03-11", "Ann", "Ann on the 11th");
  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Bea");
  type(slot(2), "Mrs Lee colour");
  ASSERT_TRUE(Reservation().cmdSave.Visible());

  road.take();

  EXPECT_EQ(stored("SELECT group_concat(szDate_da || '|' || szName_na) FROM tblSalonReserv "
                   "WHERE \"930\" IS NOT NULL"),
            "2026-03-10|Bea");
  EXPECT_EQ(stored("SELECT \"930\" FROM tblSalonReserv WHERE szName_na = 'Bea'"), "Mrs Lee colour");
  EXPECT_EQ(rowCount(), "3");
  EXPECT_TRUE(messages_->shown().empty());
  if (!road.nameShown) {
    EXPECT_FALSE(Reservation().IsLoaded());
    return;
  }
  ASSERT_TRUE(Reservation().IsLoaded());
  EXPECT_EQ(shown(Reservation().cmbID), road.nameShown);
  EXPECT_EQ(shown(Reservation().txtID), road.nameShown);
  EXPECT_EQ(Reservation().Calendar1.Value(), road.dayShown);
  EXPECT_EQ(Reservation().txtdate.Text(), rt::ShortDate(road.dayShown));
  EXPECT_EQ(shown(slot(1)), road.at900);
  EXPECT_EQ(shown(slot(2)), "");
  EXPECT_FALSE(Reservation().cmdSave.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookRoads,
    ::testing::Values(
        Road{"StylistPicked", [] { Book::pickStylist("Ann"); }, "Ann", QDate(2026, 3, 10), "Ann's day"},
        Road{"NameTypedAndTab",
             [] {
               Book::typeName("Ann");
               Book::pressTab();
             },
             "Ann", QDate(2026, 3, 10), "Ann's day"},
        Road{"NameTypedAndSave",
             [] {
               Book::typeName("Ann");
               Book::press(Reservation().cmdSave);
             },
             "Ann", QDate(2026, 3, 10), "Ann's day"},
        Road{"NameTypedAndAnotherDayPicked",
             [] {
               Book::typeName("Ann");
               Book::pickDay(QDate(2026, 3, 11));
             },
             "Ann", QDate(2026, 3, 11), "Ann on the 11th"},
        Road{"NameTypedAndTheDayShownPicked",
             [] {
               Book::typeName("Ann");
               Book::pickDay(QDate(2026, 3, 10));
             },
             "Ann", QDate(2026, 3, 10), "Ann's day"},
        Road{"NameTypedAndTheDayKeyed",
             [] {
               Book::typeName("Ann");
               drive::pressKey(Reservation().Calendar1, Qt::Key_Right);
             },
             "Ann", QDate(2026, 3, 11), "Ann on the 11th"},
        Road{"DayPicked", [] { Book::pickDay(QDate(2026, 3, 11)); }, "Bea", QDate(2026, 3, 11), ""},
        Road{"CloseButton", [] { Book::press(Reservation().cmdClose); }, nullptr, QDate(), ""},
        Road{"NameTypedAndCloseButton",
             [] {
               Book::typeName("Ann");
               Book::press(Reservation().cmdClose);
             },
             nullptr, QDate(), ""},
        Road{"WindowClosedByItsFrame", [] { Reservation().window()->close(); }, nullptr, QDate(), ""},
        Road{"MainWindowClosed", [] { forms::Unload(testFrame()); }, nullptr, QDate(), ""}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

TEST_F(Book, DaysAreStoredAsIsoDatesAndNamesAsTheyAre) {
  storedRow("2020-01-01", "Ann", "six years ago");
  openBook();
  pickDay(QDate(2026, 1, 1));
  pickStylist("Ann");
  EXPECT_EQ(shown(slot(1)), "");
  type(slot(1), "New Year");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv WHERE szDate_da = '2026-01-01'"), "New Year");
  EXPECT_EQ(stored("SELECT \"900\" FROM tblSalonReserv WHERE szDate_da = '2020-01-01'"), "six years ago");

  pickStylist("O'Neil");
  type(slot(4), "Colour");
  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT \"1030\" FROM tblSalonReserv WHERE szName_na = 'O''Neil'"), "Colour");
  pickStylist("Ann");
  EXPECT_EQ(shown(slot(4)), "");
  pickStylist("O'Neil");
  EXPECT_EQ(shown(slot(4)), "Colour");
  EXPECT_EQ(rowCount(), "3");
}

// Another station holds the book's write lock for longer than the wait for
// it: every save fails after that wait.
class WriteLock {
 public:
  explicit WriteLock(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST_F(Book, ASaveThatFailsIsReportedAndKeepsTheTypingTheDayAndTheStylist) {
  const QDate day(2026, 3, 10);
  openBookWaitingBriefly();
  pickDay(day);
  pickStylist("Ann");
  type(slot(1), "keep me");
  {
    WriteLock lock(bookFile());
    ASSERT_TRUE(lock.held());
    for (int i = 0; i < 3; ++i) messages_->answer(forms::vbOK);

    press(Reservation().cmdSave);
    pickDay(day.addDays(1));
    pickStylist("Bea");

    ASSERT_EQ(messages_->shown().size(), 3u);
    for (const forms::Message& m : messages_->shown())
      EXPECT_TRUE(m.prompt.startsWith(kSavePrefix)) << m.prompt.toStdString();
    EXPECT_EQ(shown(slot(1)), "keep me");
    EXPECT_TRUE(Reservation().cmdSave.Visible());
    EXPECT_EQ(Reservation().Tag(), QStringLiteral("Datahaschange"));
    EXPECT_EQ(Reservation().Calendar1.Value(), day) << "back on the day shown";
    EXPECT_EQ(Reservation().txtdate.Text(), rt::ShortDate(day));
    EXPECT_EQ(shown(Reservation().cmbID), "Ann") << "back on the stylist shown";
    EXPECT_EQ(shown(Reservation().txtID), "Ann");
  }
  EXPECT_EQ(rowCount(), "0");
  press(Reservation().cmdSave);
  EXPECT_FALSE(Reservation().cmdSave.Visible());
  EXPECT_EQ(stored("SELECT szDate_da || '|' || szName_na || '|' || \"900\" FROM tblSalonReserv"),
            "2026-03-10|Ann|keep me");
}

// Another station holds the book: a road that would store the slots tells
// why they were not stored and keeps them on screen, with the day and the
// stylist they were written for; a close asks whether to drop them, and stays
// open unless told to.
struct Refused {
  const char* name;
  void (*take)();
  int buttons;  // the buttons of the one message
  int answer;   // and the one pressed
  bool closes;
};

void PrintTo(const Refused& r, std::ostream* os) {
  *os << r.name;
}

class BookRefused : public Book, public ::testing::WithParamInterface<Refused> {};

TEST_P(BookRefused, TheSlotsStayOnScreenWithTheirDayAndStylist) {
  const Refused& road = GetParam();
  const QDate day(2026, 3, 10);
  storedRow("2026-03-10", "Ann", "Ann's day");
  openBookWaitingBriefly();
  pickDay(day);
  pickStylist("Bea");
  type(slot(2), "Mrs Lee colour");
  {
    WriteLock lock(bookFile());
    ASSERT_TRUE(lock.held());
    messages_->answer(road.answer);
    road.take();
    ASSERT_EQ(messages_->shown().size(), 1u);
    const forms::Message& told = messages_->shown()[0];
    EXPECT_TRUE(told.prompt.startsWith(kSavePrefix)) << told.prompt.toStdString();
    EXPECT_EQ(told.buttons & 7, road.buttons);
  }
  if (road.closes) {
    EXPECT_FALSE(Reservation().IsLoaded());
    EXPECT_EQ(rowCount(), "1");
    return;
  }
  ASSERT_TRUE(Reservation().IsLoaded());
  EXPECT_TRUE(testFrame().IsLoaded());
  EXPECT_EQ(shown(slot(2)), "Mrs Lee colour");
  EXPECT_EQ(shown(slot(1)), "");
  EXPECT_TRUE(Reservation().cmdSave.Visible());
  EXPECT_EQ(shown(Reservation().cmbID), "Bea") << "back on the stylist the slots were written for";
  EXPECT_EQ(shown(Reservation().txtID), "Bea");
  EXPECT_EQ(Reservation().Calendar1.Value(), day);
  EXPECT_EQ(Reservation().txtdate.Text(), rt::ShortDate(day));

  press(Reservation().cmdSave);
  EXPECT_EQ(stored("SELECT szDate_da || '|' || szName_na FROM tblSalonReserv WHERE \"930\" IS NOT NULL"),
            "2026-03-10|Bea");
  EXPECT_EQ(rowCount(), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookRefused,
    ::testing::Values(Refused{"NameTypedAndTab",
                              [] {
                                Book::typeName("Ann");
                                Book::pressTab();
                              },
                              forms::vbOKOnly, forms::vbOK, false},
                      Refused{"NameTypedAndSave",
                              [] {
                                Book::typeName("Ann");
                                Book::press(Reservation().cmdSave);
                              },
                              forms::vbOKOnly, forms::vbOK, false},
                      Refused{"NameTypedAndAnotherDayPicked",
                              [] {
                                Book::typeName("Ann");
                                Book::pickDay(QDate(2026, 3, 11));
                              },
                              forms::vbOKOnly, forms::vbOK, false},
                      Refused{"CloseButtonKeptOpen", [] { Book::press(Reservation().cmdClose); },
                              forms::vbYesNo, forms::vbNo, false},
                      Refused{"MainWindowKeptOpen", [] { forms::Unload(testFrame()); }, forms::vbYesNo,
                              forms::vbNo, false},
                      Refused{"CloseButtonDropping", [] { Book::press(Reservation().cmdClose); },
                              forms::vbYesNo, forms::vbYes, true}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST_F(Book, ADayThatCouldNotBeReadIsToldAndNeverOverwritten) {
  const QDate day(2026, 3, 10);
  storedRow(QStringLiteral("2026-03-10"), QStringLiteral("Ann"), QStringLiteral("booked"));
  openBookWaitingBriefly();
  pickStylist("Ann");
  {
    // Another station writes the book: nobody can read it meanwhile.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(bookFile().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    messages_->answer(forms::vbOK);
    pickDay(day);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_TRUE(messages_->shown()[0].prompt.startsWith("The schedule could not be read: "));
  EXPECT_EQ(shown(slot(1)), "");

  // What is typed over the unread day is not stored over the stored row.
  type(slot(2), "walk-in");
  messages_->answer(forms::vbOK);
  press(Reservation().cmdSave);
  ASSERT_EQ(messages_->shown().size(), 2u);
  EXPECT_TRUE(messages_->shown()[1].prompt.startsWith(kSavePrefix));
  EXPECT_EQ(stored("SELECT \"900\" || '|' || quote(\"930\") FROM tblSalonReserv"), "booked|NULL");

  messages_->answer(forms::vbOK);
  pickDay(day.addDays(1));  // the edits cannot be stored: the day stays
  EXPECT_EQ(messages_->shown().size(), 3u);
  EXPECT_EQ(Reservation().Calendar1.Value(), day);

  // Closing asks before it drops them.
  messages_->answer(forms::vbYes);
  press(Reservation().cmdClose);
  ASSERT_EQ(messages_->shown().size(), 4u);
  EXPECT_TRUE(messages_->shown()[3].prompt.startsWith(kSavePrefix));
  EXPECT_FALSE(Reservation().IsLoaded());
  EXPECT_EQ(stored("SELECT \"900\" || '|' || quote(\"930\") FROM tblSalonReserv"), "booked|NULL");
}

TEST_F(Book, ClosingStoresPendingEditsWithoutAskingAndOpensAfresh) {
  openBook();
  pickDay(QDate(2026, 3, 10));
  pickStylist("Ann");
  type(slot(5), "stored on closing");
  press(Reservation().cmdClose);
  EXPECT_FALSE(Reservation().IsLoaded());
  EXPECT_EQ(stored("SELECT szDate_da || '|' || szName_na || '|' || \"1100\" FROM tblSalonReserv"),
            "2026-03-10|Ann|stored on closing");
  EXPECT_TRUE(messages_->shown().empty());

  openBook();
  EXPECT_EQ(Reservation().Calendar1.Value(), QDate::currentDate());
  EXPECT_EQ(shown(Reservation().cmbID), "");
  EXPECT_EQ(shown(slot(5)), "");
  EXPECT_FALSE(Reservation().cmdSave.Visible());
}

// Without its data the book still opens: one message says why, the list is
// empty where the staff cannot be read, and every save the book cannot store
// says it failed.
struct NoData {
  const char* name;
  void (*spoil)();    // done to the fresh data root before the book opens
  const char* named;  // what the opening message names
  int listed;
  bool savesFail;
};

void PrintTo(const NoData& c, std::ostream* os) {
  *os << c.name;
}

class BookWithoutData : public Book, public ::testing::WithParamInterface<NoData> {};

TEST_P(BookWithoutData, OpensWithOneMessageAndReportsEachSaveThatFails) {
  const NoData& c = GetParam();
  c.spoil();
  messages_->answer(forms::vbOK);
  if (c.savesFail) messages_->answer(forms::vbOK);
  openBook();
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_TRUE(messages_->shown()[0].prompt.contains(QString::fromLatin1(c.named)))
      << messages_->shown()[0].prompt.toStdString();
  EXPECT_EQ(Reservation().cmbID.ListCount(), c.listed);

  type(slot(1), "typed");
  press(Reservation().cmdSave);
  EXPECT_EQ(shown(slot(1)), "typed");
  if (c.savesFail) {
    ASSERT_EQ(messages_->shown().size(), 2u);
    EXPECT_TRUE(messages_->shown()[1].prompt.startsWith(kSavePrefix))
        << messages_->shown()[1].prompt.toStdString();
    EXPECT_TRUE(Reservation().cmdSave.Visible());
    // The slots cannot be stored: closing asks before it drops them.
    messages_->answer(forms::vbYes);
    press(Reservation().cmdClose);
    ASSERT_EQ(messages_->shown().size(), 3u);
    EXPECT_TRUE(messages_->shown()[2].prompt.startsWith(kSavePrefix));
    EXPECT_FALSE(Reservation().IsLoaded());
  } else {
    EXPECT_EQ(messages_->shown().size(), 1u);
    EXPECT_FALSE(Reservation().cmdSave.Visible());
    EXPECT_EQ(stored("SELECT szName_na || '|' || \"900\" FROM tblSalonReserv"), "|typed")
        << "stored with an empty stylist name";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookWithoutData,
    ::testing::Values(
        NoData{"UnknownPlacement",
               [] {
                 db::Database::open(installFile("Duzo98HS.mdb"))
                     ->execute(QStringLiteral("UPDATE tbSet SET SetC = 'Elsewhere'"));
               },
               "\"Elsewhere\"", 0, true},
        NoData{"UnreadablePlacement",
               [] {
                 db::Database::open(installFile("Duzo98HS.mdb"))->execute(QStringLiteral("DROP TABLE tbSet"));
               },
               "Duzo98HS.mdb has no table tbSet.", 0, true},
        NoData{"MissingBook", [] { ASSERT_TRUE(QFile::remove(bookFile())); }, "SalonReserv.mdb", 4, true},
        NoData{"MissingStaffTable",
               [] {
                 db::Database::open(installFile("Infor.mdb"))->execute(QStringLiteral("DROP TABLE tbEmplo"));
               },
               "tbEmplo", 0, false}),
    [](const ::testing::TestParamInfo<NoData>& info) { return std::string(info.param.name); });

}  // namespace
