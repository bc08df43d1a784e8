// The sales report's runs as plain functions, on the six stored tickets.
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/convert/error.h"
#include "platform/convert/number.h"
#include "platform/db/recordset.h"
#include "reports/orderdetails.h"
#include "reports/salesreport.h"
#include "sales/storage.h"
#include "tests/reports/report_fixture.h"

namespace {

using reports::ReportKind;
using reports::ReportRequest;

class Totals : public ReportFixture {
 protected:
  reports::ReportBoxes report(ReportKind kind, const QString& filter, const QString& from = kShown1,
                              const QString& to = kShown2, const QString& start = "6:00 AM",
                              const QString& end = "11:59 PM") {
    auto db = db::Database::open(ticketFile());
    return reports::boxesOf(reports::salesTotals(*db, kind, ReportRequest{filter, from, to, start, end}));
  }
  // Count, sales, tax, cash, card, coupon, total received, gift card, tips.
  static QStringList texts(const reports::ReportBoxes& b) {
    return {b.chk, b.amount, b.tax, b.received, b.cCard, b.coupon, b.totalReceived, b.gift, b.tips};
  }
};

// The cash is what the drawer took: what the tickets received less card,
// coupon and gift card; the card total is what the cards were charged, the
// tips included; the tips show apart from the sales.
TEST_F(Totals, AllCountsAndTotalsEveryTicketOfThePeriodAndShift) {
  // Ticket 5 (5:30) is before the shift; 3 (23:59:30) is inside "11:59 PM".
  const QStringList all({"5", "1,379.50", "94.41", "1,294.50", "47.00", "5.00", "1,356.50", "10.00", "7.00"});
  EXPECT_EQ(texts(report(ReportKind::All, "*")), all);
  // A second run gives the same figures.
  EXPECT_EQ(texts(report(ReportKind::All, "*")), all);
}

// One stylist's figures by the same rule: the stylists add up to all.
TEST_F(Totals, OneStylistsFiguresAddUpToAll) {
  EXPECT_EQ(texts(report(ReportKind::Employee, "D'Arcy")),
            QStringList({"2", "55.00", "3.76", "0.00", "47.00", "0.00", "57.00", "10.00", "2.00"}));
  EXPECT_EQ(texts(report(ReportKind::Employee, "mara")),
            QStringList({"2", "1,294.50", "88.60", "1,294.50", "0.00", "5.00", "1,299.50", "0.00", "5.00"}));
  // The unpaid ticket counts and adds 0 to the received amounts.
  EXPECT_EQ(texts(report(ReportKind::Employee, "Jules")),
            QStringList({"1", "30.00", "2.05", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
}

// A ticket file of an earlier build has no gift-card or tip column: its
// report runs, with none of either.
TEST_F(Totals, AFileWithoutTheGiftCardAndTipColumnsReportsNone) {
  const QString old = root_.filePath("old.mdb");
  ASSERT_TRUE(QFile::copy(installFile("BpOrdr.mdb"), old));
  for (const char* column : {"szGift_amt", "szTip_amt"})
    run(old, QString("ALTER TABLE tblDy_Order DROP COLUMN %1").arg(column));
  run(old,
      "INSERT INTO tblDy_Order (Inv, SubTotal, Total, Tax, Time, Date, ID, Method, Receive) VALUES "
      "('1', '18.60', '20.00', '1.40', '12:00:00', '2026-12-08', 'Mara', 'HS', '20.00')");
  auto db = db::Database::open(old);
  EXPECT_EQ(texts(reports::boxesOf(reports::salesTotals(
                *db, ReportKind::All, ReportRequest{"*", kShown1, kShown1, "6:00 AM", "11:59 PM"}))),
            QStringList({"1", "20.00", "1.40", "20.00", "0.00", "0.00", "20.00", "0.00", "0.00"}));
}

// One day of tickets as each build stored it gives the same figures, for all
// and for one stylist: this build (Receive what was handed over, Tax the
// first tax), the build before (Receive what was kept, Tax both taxes), and
// the one before that (Receive what was handed over, Tax the first tax, no
// gift-card or tip column). The day: cash 20.00 on 19.35; exact cash 37.63;
// a card of 43.00; an unpaid 30.10; a Canada ticket, 18.00 with 0.90 and
// 1.32 tax, paid with 25.00.
TEST_F(Totals, ADayStoredByEveryBuildReportsAlike) {
  struct Ticket {
    const char* time;
    const char* stylist;
    const char* subtotal;
    const char* tax1;
    const char* total;
    const char* handed;  // cash handed over, or a card's type
    bool card;
    // Receive and Tax as the build before this one stored them
    const char* keptReceive;
    const char* wholeTax;
  };
  const Ticket day[] = {
      {"10:00:00", "Mara", "18.00", "1.35", "19.35", "20.00", false, "19.35", "1.35"},
      {"11:00:00", "Jules", "35.00", "2.63", "37.63", "37.63", false, "37.63", "2.63"},
      {"12:00:00", "Mara", "40.00", "3.00", "43.00", "VISA", true, "43.00", "3.00"},
      {"13:00:00", "Jules", "28.00", "2.10", "30.10", nullptr, false, "0", "2.10"},
      {"14:00:00", "Mara", "18.00", "0.90", "20.22", "25.00", false, "20.22", "2.22"},
  };
  const QString ours = root_.filePath("ours.mdb"), kept = root_.filePath("kept.mdb"),
                first = root_.filePath("first.mdb");
  for (const QString& file : {ours, kept, first}) ASSERT_TRUE(QFile::copy(installFile("BpOrdr.mdb"), file));
  for (const char* column : {"szGift_amt", "szTip_amt"})
    run(first, QString("ALTER TABLE tblDy_Order DROP COLUMN %1").arg(column));
  const QString insert =
      "INSERT INTO tblDy_Order (Inv, SubTotal, Tax, Total, Time, Date, ID, \"5\", Method, Receive, "
      "szCard_amt, szType_Card) VALUES (?, ?, ?, ?, ?, '2026-12-08', ?, 'Processing', 'HS', ?, ?, ?)";
  int number = 0;
  for (const Ticket& t : day) {
    const QString inv = QString::number(++number);
    const QVariant cardAmount = t.card ? QVariant(t.total) : QVariant();
    const QVariant cardType = t.card ? QVariant(t.handed) : QVariant();
    // This build, through the store itself.
    sales::TicketToStore ticket;
    ticket.subtotal = t.subtotal;
    ticket.tax = t.tax1;
    ticket.total = t.total;
    ticket.stylist = t.stylist;
    ticket.when = QDateTime(QDate(2026, 12, 8), QTime::fromString(t.time, "HH:mm:ss"));
    ticket.lines = {{"1", "Cut", t.subtotal, "-"}};
    if (t.handed) {
      sales::TenderResult taken;
      if (t.card) {
        taken.byCard = true;
        taken.cardType = t.handed;
        taken.card = rt::CCur(QString(t.total));
      } else {
        taken.cash = rt::CCur(QString(t.handed));
      }
      ticket.tender = taken;
    }
    {
      auto db = db::Database::open(ours);
      ASSERT_EQ(sales::storeTicket(*db, ticket), inv);
    }
    run(kept, insert,
        {inv, t.subtotal, t.wholeTax, t.total, t.time, t.stylist, t.keptReceive, cardAmount, cardType});
    run(first, insert,
        {inv, t.subtotal, t.tax1, t.total, t.time, t.stylist,
         t.card     ? t.total
         : t.handed ? t.handed
                    : "0",
         cardAmount, cardType});
  }
  ASSERT_EQ(value(ours, "SELECT Receive || '|' || Tax FROM tblDy_Order WHERE Inv = '5'"), "25.00|0.90");
  const struct {
    ReportKind kind;
    const char* filter;
    QStringList figures;  // count, sales, tax, cash, card, coupon, total received, gift card, tips
  } runs[] = {
      {ReportKind::All, "*", {"5", "150.30", "11.30", "77.20", "43.00", "0.00", "120.20", "0.00", "0.00"}},
      {ReportKind::Employee,
       "Mara",
       {"3", "82.57", "6.57", "39.57", "43.00", "0.00", "82.57", "0.00", "0.00"}},
      {ReportKind::Employee,
       "Jules",
       {"2", "67.73", "4.73", "37.63", "0.00", "0.00", "37.63", "0.00", "0.00"}},
  };
  for (const QString& file : {ours, kept, first}) {
    auto db = db::Database::open(file);
    for (const auto& r : runs) {
      EXPECT_EQ(texts(reports::boxesOf(reports::salesTotals(
                    *db, r.kind, ReportRequest{r.filter, kShown1, kShown1, "6:00 AM", "11:59 PM"}))),
                r.figures)
          << QFileInfo(file).fileName().toStdString() << " " << r.filter;
    }
  }
}

// A card charged on a recalled ticket (Kids Cut, 19.35) that another station
// stored again between the charge and this station's store: the card is the
// payment of a stored ticket it pays in full, one card type a field, and the
// report's cash is what went into the drawers, its card total what the card
// program charged.
TEST_F(Totals, ACardChargedOnATicketChangedMeanwhileKeepsTheCashTheDrawers) {
  const QDateTime when(QDate(2026, 12, 10), QTime(12, 0));
  const auto kidsCut = [&when] {
    sales::TicketToStore t;
    t.subtotal = "18.00";
    t.tax = "1.35";
    t.total = "19.35";
    t.stylist = "Jules";
    t.when = when;
    t.lines = {{"1", "Kids Cut", "18.00", "-"}};
    return t;
  };
  // Ticket 1 as a station recalls it.
  const auto recalled = [&kidsCut](db::Database& station) {
    sales::TicketToStore t = kidsCut();
    t.kind = sales::StoreKind::Recalled;
    t.number = "1";
    t.lines[0].recalled = true;
    t.recalled = sales::ticketSnapshot(station, "1");
    return t;
  };
  const auto card = [](const char* type, const char* amount) {
    sales::TenderResult t;
    t.byCard = t.charged = true;
    t.cardType = type;
    t.card = rt::CCur(QString(amount));
    return t;
  };
  const struct {
    const char* what;
    std::function<void(sales::TicketToStore&)> there;  // what the other station stored
    bool refund;                                       // this station ran a card Return
    QStringList cards;                                 // Inv|Total|szCard_amt|szType_Card of each card
    const char* cash;                                  // what the drawers took
    const char* charged;                               // what the card program charged
  } cases[] = {
      {"(b) a second line, unpaid",
       [](sales::TicketToStore& t) {
         t.lines.push_back({"1", "Kids Cut", "18.00", "-"});
         t.subtotal = "36.00";
         t.tax = "2.70";
         t.total = "38.70";
       },
       false,
       {"2|19.35|19.35|VISA"},
       "0.00",
       "19.35"},
      {"(c) paid in cash, 40.00 handed over",
       [](sales::TicketToStore& t) {
         sales::TenderResult cash;
         cash.cash = rt::CCur("40.00");
         t.tender = cash;
       },
       false,
       {"2|19.35|19.35|VISA"},
       "19.35",
       "19.35"},
      {"(d) paid by an AMEX card",
       [&card](sales::TicketToStore& t) { t.tender = card("AMEX", "19.35"); },
       false,
       {"1|19.35|19.35|AMEX", "2|19.35|19.35|VISA"},
       "0.00",
       "38.70"},
      {"(a) a line's text changed; a card return here",
       [](sales::TicketToStore& t) { t.lines[0].text = "Kids Cut (short)"; },
       true,
       {"2|-19.35|-19.35|VISA"},
       "0.00",
       "-19.35"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = root_.filePath(QString("changed%1.mdb").arg(++n));
    ASSERT_TRUE(QFile::copy(installFile("BpOrdr.mdb"), file));
    auto here = db::Database::open(file);
    auto there = db::Database::open(file);
    ASSERT_EQ(sales::storeTicket(*here, kidsCut()), "1");
    sales::TicketToStore shown = recalled(*here);
    sales::TicketToStore changed = recalled(*there);
    c.there(changed);
    ASSERT_EQ(sales::storeTicket(*there, changed), "1");
    const sales::TicketSnapshot asThere = sales::ticketSnapshot(*there, "1");
    sales::TenderResult charge = card("VISA", "19.35");
    if (c.refund) {
      charge.card = rt::CCur("-19.35");
      charge.refund = true;
      sales::refundTicket(shown);
    }
    shown.tender = charge;
    sales::StoredAs how = sales::StoredAs::Shown;
    EXPECT_EQ(sales::storeTicket(*here, shown, &how), "2");
    EXPECT_EQ(how, sales::StoredAs::CardBesideChangedTicket);
    EXPECT_TRUE(sales::ticketSnapshot(*here, "1") == asThere) << "ticket 1 stays as that station stored it";
    EXPECT_EQ(rows(file,
                   "SELECT Inv || '|' || Total || '|' || szCard_amt || '|' || szType_Card FROM tblDy_Order "
                   "WHERE " +
                       sales::paidByCardCondition() + " ORDER BY Inv"),
              c.cards);
    const reports::ReportBoxes b = reports::boxesOf(reports::salesTotals(
        *here, ReportKind::All, ReportRequest{"*", "12/10/2026", "12/10/2026", "6:00 AM", "11:59 PM"}));
    EXPECT_EQ(b.received, c.cash);
    EXPECT_EQ(b.cCard, c.charged);
  }
}

TEST_F(Totals, AStarMeansEveryoneAndATypedPatternMeansNoOne) {
  EXPECT_EQ(
      texts(report(ReportKind::Employee, "*")),
      QStringList({"5", "1,379.50", "94.41", "1,294.50", "47.00", "5.00", "1,356.50", "10.00", "7.00"}));
  const QStringList none({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"});
  EXPECT_EQ(texts(report(ReportKind::Employee, "Ma*")), none);
  EXPECT_EQ(texts(report(ReportKind::Employee, "Nobody")), none);
}

TEST_F(Totals, TheBoundsAreIncludedAndAnEndWithoutSecondsTakesItsMinute) {
  EXPECT_EQ(report(ReportKind::All, "*", kShown1, kShown1).chk, "3");
  EXPECT_EQ(report(ReportKind::All, "*", kShown2, kShown2, "5:30 AM", "4:00 PM").chk, "3");
  EXPECT_EQ(report(ReportKind::All, "*", kShown1, kShown1, "6:00 AM", "11:59:00 PM").chk, "2");
  EXPECT_EQ(report(ReportKind::All, "*", "2026-12-08", "12/8/26").chk, "3") << "the date helper reads both";
}

TEST_F(Totals, APeriodOrShiftThatDoesNotReadFailsTheRunBeforeTheDatabase) {
  auto db = db::Database::open(ticketFile());
  const struct {
    ReportRequest request;
    const char* says;
  } cases[] = {
      {{"*", "13/45/2026", kShown2, "6:00 AM", "11:59 PM"}, "\"13/45/2026\" is not a date."},
      {{"*", kShown1, "", "6:00 AM", "11:59 PM"}, "\"\" is not a date."},
      {{"*", kShown1, kShown2, "25:00", "11:59 PM"}, "\"25:00\" is not a time."},
      {{"*", kShown1, kShown2, "6:00 AM", "'; DROP TABLE tblDy_Order; --"}, "is not a time."},
  };
  for (const auto& c : cases) {
    try {
      reports::salesTotals(*db, ReportKind::All, c.request);
      ADD_FAILURE() << "ran with " << c.says;
    } catch (const reports::ReportError& e) {
      EXPECT_TRUE(e.reason().contains(c.says)) << e.reason().toStdString();
    }
  }
  EXPECT_EQ(value(ticketFile(), "SELECT Count(*) FROM tblDy_Order"), "6");
}

TEST_F(Totals, TheListingIsTheSelectionTheFiguresCount) {
  auto db = db::Database::open(ticketFile());
  const reports::Query q =
      reports::listingQuery(ReportKind::Employee, {"D'Arcy", kShown1, kShown2, "6:00 AM", "11:59 PM"});
  auto listing = db->openRecordset(q.sql, q.params);
  EXPECT_EQ(listing->recordCount(), 2);
  EXPECT_TRUE(listing->updatable()) << "the grid stores edits and new rows into it";
}

TEST(SubTotal, IsTheTotalLessTheTaxReadAsMoney) {
  EXPECT_EQ(reports::subTotalText("1,234.50", "84.50"), "1,150.00");
  EXPECT_EQ(reports::subTotalText("0.30", "0.10"), "0.20");
  EXPECT_EQ(reports::subTotalText("$5.00", "0.00"), "5.00");
  EXPECT_EQ(reports::subTotalText("", "84.50"), "");
  EXPECT_EQ(reports::subTotalText("1,234.50", ""), "");
}

TEST(SummaryLines, SeventeenLinesWithTheirSpacing) {
  reports::SummaryBoxes b{"6:00 AM", "11:59 PM", "1,150.00", "84.50", "1,234.50", "1,134.50",
                          "52.00",   "0.00",     "1,236.50", "50.00", "2.00"};
  const std::vector<QString> expected = {
      "          Date: 12/8/2026",
      "",
      "Shift starting: 6:00 AM",
      " Shift closing: 11:59 PM",
      "-------------------------",
      "",
      "   Sub Total: 1,150.00",
      "   Tax Total: 84.50",
      " Total Sales: 1,234.50",
      "        Tips: 2.00",
      "",
      "Cash Received: 1,134.50",
      "Credit Card: 52.00",
      "     Coupon: 0.00",
      "  Gift Card: 50.00",
      "",
      "Total Received: 1,236.50",
  };
  EXPECT_EQ(reports::summaryLines("12/8/2026", b), expected);
}

TEST_F(Totals, OrderDetailsSortTicketNumbersAsNumbers) {
  auto db = db::Database::open(ticketFile());
  run(ticketFile(),
      "INSERT INTO tblDetail (Invoice, Date, Time, Method) VALUES ('A7', '2026-12-09', '12:00:00', 'HS')");
  const reports::Query q = reports::orderDetailQuery("*", kShown1, kShown2, "6:00 AM", "11:59 PM", "OptInv");
  auto rs = db->openRecordset(q.sql, q.params);
  QStringList order;
  for (; !rs->eof(); rs->moveNext()) order << rs->field("Invoice").toString();
  EXPECT_EQ(order, QStringList({"10", "9", "3", "2", "1", "A7"}));
  const reports::Query none = reports::orderDetailQuery("Bar", kShown1, kShown2, "6:00 AM", "11:59 PM", "");
  EXPECT_EQ(db->openRecordset(none.sql, none.params)->recordCount(), 0);
}

}  // namespace
