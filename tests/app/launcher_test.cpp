// The launcher, the main window's child with the two buttons of daily work:
// "Sales" opens the sales window modal and "Reservations" the appointment
// book, driven as the clerk drives them.
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "app/Lunessa.h"
#include "app/frmMbutton.h"
#include "booking/frmReservation.h"
#include "platform/convert/datetext.h"
#include "platform/forms/screen.h"
#include "sales/frmDes.h"
#include "sales/frmSales.h"
#include "shell/frmMsgbox.h"
#include "tests/booking/book_fixture.h"
#include "tests/sales/window_fixture.h"

namespace {

using booking::Reservation;
using sales::Des;
using sales::Sales;
using shell::Msgbox;

// ---- the sales window

TEST_F(SalesWindow, RingUpFromTheLauncher) {
  script_->on(Sales(), [this] {
    sales::frmSales& w = Sales();
    EXPECT_EQ(w.Left(), int(std::lround((forms::Screen::Width() - 15360) / 2.0)));
    EXPECT_EQ(w.cmdDrink.Caption(), "Haircut");
    EXPECT_EQ(w.cmdDiner.Caption(), "Packages");
    EXPECT_EQ(w.command(18).Caption(), "Packages");
    EXPECT_EQ(w.lblChk.Caption(), "#");
    press(w.cmdFR);
    press(w.command(1));
    EXPECT_EQ(lines(), QStringList{"1 | Short Partial Highlights | 75.00 | -"});
    EXPECT_EQ(money(), "75.00 / 5.63 / 80.63");
    EXPECT_FALSE(Des().IsLoaded() && Des().Visible());
    messages_->answer(forms::vbYes);
    press(w.cmdClose);
  });
  script_->on(Msgbox(), [] { press(Msgbox().cmdS); });
  app::Mbutton().Load();
  ASSERT_TRUE(app::Mbutton().cmdSales.Enabled());
  press(app::Mbutton().cmdSales);
  EXPECT_TRUE(script_->done());
  EXPECT_FALSE(Sales().IsLoaded());
  EXPECT_EQ(ticketRows("Ordr.mdb"), 0);

  // The launcher works again, and the window opens afresh.
  script_->on(Sales(), [] {
    EXPECT_TRUE(ticketLines(Sales().grdOrderItems).isEmpty());
    press(Sales().cmdClose);
  });
  press(app::Mbutton().cmdSales);
  EXPECT_TRUE(script_->done());
  EXPECT_FALSE(Sales().IsLoaded());
}

// ---- the appointment book

// The book opened by the launcher's button in the main window.
class Book : public BookFixture {
 protected:
  static void openBook() {
    app::MainWindow().Show();
    press(app::Mbutton().cmdReservation);
  }
};

TEST_F(Book, OpensOnTodayWithTheStaffListedAndNothingPicked) {
  ASSERT_TRUE(app::Mbutton().cmdReservation.Enabled());
  openBook();
  {
    booking::frmReservation& book = Reservation();
    ASSERT_TRUE(book.Visible());
    EXPECT_EQ(book.Caption(), QStringLiteral("Reservation"));
    std::vector<std::string> listed;
    for (int i = 0; i < book.cmbID.ListCount(); ++i) listed.push_back(book.cmbID.List(i).toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"Bea", "Ann", "Ann", "O'Neil"}));
    EXPECT_EQ(book.cmbID.ListIndex(), -1);
    EXPECT_EQ(shown(book.cmbID), "");
    EXPECT_EQ(book.Calendar1.Value(), QDate::currentDate());
    EXPECT_EQ(book.txtdate.Text(), rt::ShortDate(QDate::currentDate()));
    for (forms::TextBox* box : book.slotBoxes()) EXPECT_EQ(shown(*box), "") << box->Name().toStdString();
    EXPECT_FALSE(book.cmdSave.Visible());
    EXPECT_EQ(book.Tag(), QString());
  }
  EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(Book, ASecondPressOfTheLauncherBringsTheSameBookForward) {
  openBook();
  QWidget* window = Reservation().window();
  type(slot(5), "still here");
  press(app::Mbutton().cmdReservation);
  EXPECT_EQ(Reservation().window(), window);
  EXPECT_EQ(shown(slot(5)), "still here");
  EXPECT_TRUE(Reservation().cmdSave.Visible());
}

}  // namespace
