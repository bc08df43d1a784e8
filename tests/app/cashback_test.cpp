// A ticket paid in cash and changed after payment: the line taken off goes
// back to the customer in cash, and the drawer, the stored ticket, its
// reprint and the day's sales report agree on what the drawer holds.
#include <QDate>
#include <algorithm>
#include <vector>

#include "platform/convert/datetext.h"
#include "reports/salesreport.h"
#include "sales/frmSales.h"
#include "shell/Module1.h"
#include "tender/frmRemoving.h"
#include "tender/frmTender.h"
#include "tests/fifo_port.h"
#include "tests/forms/drive.h"
#include "tests/sales/sales_fixture.h"

namespace {

using sales::Sales;

class CashBack : public SalesFixture {
 protected:
  // The day's cash as the sales report works it out, over the whole day.
  QString reportedCash() {
    auto tickets = db::Database::open(installFile("Ordr.mdb"));
    const QString today = rt::ShortDate(QDate::currentDate());
    return reports::boxesOf(reports::salesTotals(*tickets, reports::ReportKind::All,
                                                 {"*", today, today, "12:00 AM", "11:59 PM"}))
        .received;
  }
  QString stored(const char* fields) {
    return rows(installFile("Ordr.mdb"), QString("SELECT %1 FROM tblDy_Order WHERE Inv = '1'").arg(fields))
        .value(0);
  }
  // The received and change lines of the receipt printed last.
  QStringList tenderLines() {
    QStringList out;
    if (printed_.documents().empty()) return out;
    for (const QString& line : print::Recorder::texts(printed_.documents().back().document))
      if (line.contains("Received:") || line.contains("Change:")) out << line.trimmed();
    return out;
  }
  static void recall(const QString& number) {
    Sales().cmbRept.setText(QString());
    type(Sales().cmbRept, number);
    pressEnter(Sales().cmbRept);
  }
};

// Kids Cut and Fringe Trim (27.95) paid with 30.00 cash; recalled, the Kids
// Cut (19.35) taken off with a reason: the store tells the clerk to give
// 19.35 back and opens the drawer once; the ticket is stored at 8.60 with
// the 30.00 handed over, so its change is 21.40 (2.05 then, 19.35 now), on
// the receipt and on its reprint; the report's cash is 8.60, what the drawer
// kept of the 30.00.
TEST_F(CashBack, ALineTakenOffAPaidCashTicketGoesBackInCash) {
  FifoPort drawer(root_.filePath("drawer").toStdString());
  ASSERT_TRUE(drawer.ok());
  run(settingsFile(), "UPDATE tbSet SET Port6 = ?", {QString::fromStdString(drawer.path())});
  sales::frmSales& w = Sales();
  w.Show();
  w.txtWaiter.setText("2345");
  press(w.cmdDrink);
  press(w.command(3));  // Kids Cut 18.00
  press(w.command(4));  // Fringe Trim 8.00
  ASSERT_EQ(w.txtEnding.Text(), "27.95");
  script_->on(tender::Tender(), [] {
    for (int d : {3, 0, 0, 0}) press(tender::Tender().comNumber(d));
    press(tender::Tender().cmdNext);
  });
  press(w.cmdTenerRec);
  ASSERT_TRUE(script_->done());
  ASSERT_EQ(w.txtReturn.Text(), "2.05");
  press(w.cmdPrintRce1);
  ASSERT_EQ(drawer.taken(), shell::kDrawerPulse);
  ASSERT_EQ(reportedCash(), "27.95");

  recall("1");
  ASSERT_EQ(w.txtGet.Text(), "30.00");
  script_->on(tender::Removing(), [] {
    press(tender::Removing().cmdRmsg1);
    press(tender::Removing().cmdEnter);
  });
  drive::clickCell(w.grdOrderItems, 2, 1);
  ASSERT_TRUE(script_->done());
  ASSERT_EQ(w.txtEnding.Text(), "8.60");
  EXPECT_TRUE(messages_->shown().empty()) << "nothing goes back before the store";
  EXPECT_EQ(drawer.taken(), "");

  messages_->answer(forms::vbOK);
  press(w.cmdPrintRce1);
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_EQ(messages_->shown()[0].prompt, "Ticket 1 is stored at 8.60: give 19.35 back in cash.");
  EXPECT_EQ(drawer.taken(), shell::kDrawerPulse) << "the drawer opens once";
  EXPECT_EQ(stored("Total, Receive, szCard_amt, szCoupon_amt, szGift_amt"),
            "8.60|30.00|<null>|<null>|<null>");
  EXPECT_EQ(tenderLines(), QStringList({"Received:    30.00", "Change:    21.40"}));
  EXPECT_EQ(reportedCash(), "8.60");
  EXPECT_EQ(rows(installFile("Remv.mdb"), "SELECT szItems_out, szPrice_Out FROM tblRemv"),
            QStringList{"Kids Cut|18.00"});

  // The reprint: the same tender lines, nothing more to give back, no
  // drawer, and the day's cash as it was.
  messages_->clear();
  recall("1");
  EXPECT_EQ(w.txtGet.Text() + " " + w.txtReturn.Text(), "30.00 21.40");
  press(w.cmdPrintRce1);
  EXPECT_TRUE(messages_->shown().empty());
  EXPECT_EQ(drawer.taken(), "");
  EXPECT_EQ(tenderLines(), QStringList({"Received:    30.00", "Change:    21.40"}));
  EXPECT_EQ(stored("Total, Receive"), "8.60|30.00");
  EXPECT_EQ(reportedCash(), "8.60");
}

}  // namespace
