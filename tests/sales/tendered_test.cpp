// What a ticket records of its tender, from the clerk's presses on the tender
// dialog to the stored header: cash with its change, a coupon, a gift card, a
// card with what it was charged, a tip; a card return makes the ticket a
// refund, below zero; a training card charges nothing. Every row goes through
// the dialog, the receipt and the store.
#include <QFile>
#include <algorithm>
#include <functional>

#include "platform/db/database.h"
#include "shell/Module1.h"
#include "tender/bridge.h"
#include "tender/connect.h"
#include "tender/frmRemoving.h"
#include "tender/frmTender.h"
#include "tests/fifo_port.h"
#include "tests/sales/closing_fixture.h"
#include "tests/tender/fake_bridge.h"

namespace {

using sales::Sales;
using tender::frmTender;
using tender::Tender;

const QString kSwipe = "%B4242424242424242^DOE/JANE^25121010000000000000?;4242424242424242=25121010000?";

class Tendered : public ClosingFixture {
 protected:
  void SetUp() override {
    ClosingFixture::SetUp();
    tender::setBridgeFactory([this](IVantixTransaction** object) {
      bridge_.AddRef();
      *object = &bridge_;
      return S_OK;
    });
  }
  void TearDown() override {
    Tender().ReleaseBridge();
    tender::setBridgeFactory({});
    ClosingFixture::TearDown();
  }
  static void keys(const QString& digits) {
    for (QChar d : digits) press(Tender().comNumber(d.digitValue()));
  }
  // A card return keyed on the dialog for `amount` (keypad digits).
  static void keyReturn(const QString& amount) {
    press(Tender().cmdReturn);
    click(Tender().txtGet);
    keys(amount);
    Tender().txtCardNu.setText("4242424242424242");
    Tender().txtExp.setText("1227");
    press(Tender().cmdNext);
  }
  // The Void lookup of a ticket by its number, as the clerk keys it.
  static void lookUp(const QString& number) {
    click(Tender().txtInv);
    keys(number);
    press(Tender().cmdFind);
  }
  static void swipe() {
    frmTender& w = Tender();
    click(w.txtCardNu);
    type(w.txtCardNu, kSwipe);
    pressEnter(w.txtCardNu);
  }
  // The receipt's tender lines: from "Received:" to "Change:".
  static std::vector<QString> tenderLines(const std::vector<QString>& receipt) {
    const auto from = std::find_if(receipt.begin(), receipt.end(),
                                   [](const QString& l) { return l.startsWith("       Received:"); });
    const auto to = std::find_if(from, receipt.end(), [](const QString& l) { return l.contains("Change:"); });
    return to == receipt.end() ? std::vector<QString>() : std::vector<QString>(from, to + 1);
  }
  FakeBridge bridge_;
};

TEST_F(Tendered, TheTicketRecordsExactlyWhatWasTaken) {
  FifoPort drawer(root_.filePath("drawer").toStdString());
  ASSERT_TRUE(drawer.ok());
  run(settingsFile(), "UPDATE tbSet SET Port6 = ?", {QString::fromStdString(drawer.path())});
  const QString header =
      "SELECT Receive, szCoupon_amt, szGift_amt, szCard_amt, szType_Card, szTip_amt FROM tblDy_Order "
      "WHERE Inv = ?";
  // Kids Cut: 18.00 and 1.35 tax, 19.35 due.
  const struct {
    const char* what;
    std::function<void()> onTheDialog;
    const char* call;    // the bridge's method, or nothing
    const char* amount;  // what it was asked to charge or credit
    const char* change;  // the sales window's change box
    bool drawer;
    const char* stored;   // Receive|coupon|gift|card|type|tip
    const char* printed;  // a line of the receipt
  } cases[] = {
      {"cash with change",
       [] {
         keys("2000");
         press(Tender().cmdNext);
       },
       nullptr, nullptr, "0.65", true, "20.00|<null>|<null>|<null>|<null>|<null>",
       "       Received:    20.00"},
      {"coupon and cash",
       [] {
         press(Tender().cmdCoupon);
         keys("500");
         click(Tender().txtGet);
         keys("1500");
         press(Tender().cmdNext);
       },
       nullptr, nullptr, "0.65", true, "15.00|5.00|<null>|<null>|<null>|<null>", "         Coupon:    5.00"},
      {"gift card and cash",
       [] {
         press(Tender().cmdGiftCards);
         keys("1000");
         click(Tender().txtGet);
         keys("1000");
         press(Tender().cmdNext);
       },
       nullptr, nullptr, "0.65", true, "10.00|<null>|10.00|<null>|<null>|<null>",
       "      Gift Card:    10.00"},
      {"coupon and a swiped card",
       [] {
         press(Tender().cmdCoupon);
         keys("500");
         swipe();
       },
       "CCPurchase", "14.35", "0.00", false, "19.35|5.00|<null>|14.35|VISA|<null>",
       "       Received:    VISA"},
      {"a keyed card with a tip",
       [] {
         click(Tender().txtTips);
         keys("300");
         Tender().txtCardNu.setText("4242424242424242");
         Tender().txtExp.setText("1227");
         press(Tender().cmdNext);
       },
       "CCPurchase", "22.35", "0.00", false, "19.35|<null>|<null>|22.35|VISA|3.00",
       "            Tip:    3.00"},
      {"a keyed card return", [] { keyReturn("1935"); }, "CCReturn", "19.35", "0.00", false,
       "-19.35|<null>|<null>|-19.35|VISA|<null>", "          Total:    -19.35"},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bridge_.calls.clear();
    freshWindow();
    sales::frmSales& w = Sales();
    kidsCut();
    script_->on(Tender(), c.onTheDialog);
    if (c.call) messages_->answer(forms::vbNo);  // no second copy of the card slip
    press(w.cmdTenerRec);
    ASSERT_TRUE(script_->done());
    EXPECT_FALSE(Tender().IsLoaded());
    if (c.call) {
      ASSERT_EQ(bridge_.calls.size(), 1u);
      EXPECT_EQ(bridge_.calls[0].method, c.call);
      EXPECT_EQ(bridge_.calls[0].in.at("Amount"), c.amount);
    } else {
      EXPECT_TRUE(bridge_.calls.empty());
    }
    EXPECT_EQ(w.txtReturn.Text().toStdString(), c.change);
    press(w.cmdPrintRce1);
    EXPECT_EQ(drawer.taken(), c.drawer ? shell::kDrawerPulse : std::string());
    const QString inv = QString::number(++number);
    EXPECT_EQ(rows(installFile("Ordr.mdb"), header, {inv}), QStringList(c.stored));
    ASSERT_FALSE(printed_.documents().empty());
    const std::vector<QString> receipt = print::Recorder::texts(printed_.documents().back().document);
    EXPECT_NE(std::find(receipt.begin(), receipt.end(), QString(c.printed)), receipt.end()) << c.printed;

    // Recalled, the ticket shows what was taken and its change again, and
    // its reprint prints the same tender lines; no drawer opens for it.
    recall(inv);
    EXPECT_EQ(w.txtReturn.Text().toStdString(), c.change);
    const QString coupon = QString(c.stored).section('|', 1, 1);
    EXPECT_EQ(w.txtCoupon.Text(), coupon == "<null>" ? QString() : coupon);
    press(w.cmdPrintRce1);
    EXPECT_EQ(drawer.taken(), std::string());
    const std::vector<QString> reprint = print::Recorder::texts(printed_.documents().back().document);
    ASSERT_FALSE(tenderLines(receipt).empty());
    EXPECT_EQ(tenderLines(reprint), tenderLines(receipt));
    EXPECT_EQ(rows(installFile("Ordr.mdb"), header, {inv}), QStringList(c.stored)) << "stored again as paid";
  }
  EXPECT_EQ(messages_->shown().size(), 3u) << "the three second-copy questions, nothing else";
}

// A ticket stored without a tender is not paid: its Receive reads "0", the
// column's default, or holds nothing at all in a header written without that
// default. Recalled, it is tendered as a new one is and stored with what was
// handed over.
TEST_F(Tendered, ATicketStoredWithoutATenderIsTenderedAfterItsRecall) {
  freshWindow();
  kidsCut();
  press(Sales().cmdPrintRce1);  // 1, 19.35, no tender
  ASSERT_EQ(value(installFile("Ordr.mdb"), "SELECT Receive FROM tblDy_Order WHERE Inv = '1'"), "0");
  storeTicket("Ordr.mdb", "2", "0", {{"1", "Women's Cut", "35.00"}});  // 37.63
  run(installFile("Ordr.mdb"), "UPDATE tblDy_Order SET Receive = NULL WHERE Inv = '2'");
  const struct {
    const char* number;
    const char* keys;
    const char* change;
    const char* stored;
  } cases[] = {{"1", "2000", "0.65", "20.00"}, {"2", "4000", "2.37", "40.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    freshWindow();
    recall(c.number);
    script_->on(Tender(), [&c] {
      keys(c.keys);
      press(Tender().cmdNext);
    });
    press(Sales().cmdTenerRec);
    ASSERT_TRUE(script_->done());
    EXPECT_EQ(Sales().txtReturn.Text().toStdString(), c.change);
    press(Sales().cmdPrintRce1);
    EXPECT_EQ(value(installFile("Ordr.mdb"), "SELECT Receive FROM tblDy_Order WHERE Inv = ?", {c.number})
                  .toStdString(),
              c.stored);
  }
  EXPECT_TRUE(messages_->shown().empty());
}

// The tender dialog's Void lookup shows a stored ticket's tender as it was
// handed over, and its change: cash with change, cash with a coupon, a card
// with a tip.
TEST_F(Tendered, TheVoidLookupShowsWhatWasHandedOverAndItsChange) {
  freshWindow();
  const sales::TenderResult taken[] = {cash({"20.00"}), cash({"15.00", "5.00"}),
                                       card("VISA", "22.35", false, {"", "", "", "3.00"})};
  for (const sales::TenderResult& t : taken) {
    kidsCut();
    tendered(t);
    press(Sales().cmdPrintRce1);
  }
  const struct {
    const char* number;
    const char* tender;
    const char* coupon;
    const char* change;
  } cases[] = {{"1", "20.00", "", "0.65"}, {"2", "15.00", "5.00", "0.65"}, {"3", "19.35", "", "0.00"}};
  kidsCut();
  std::vector<std::string> seen;
  script_->on(Tender(), [&] {
    frmTender& d = Tender();
    press(d.cmdVoid);
    for (const auto& c : cases) {
      lookUp(c.number);
      seen.push_back((d.txtGet.Text() + "|" + d.txtCoupon.Text() + "|" + d.txtReturn.Text()).toStdString());
      for (forms::TextBox* box : {&d.txtGet, &d.txtCoupon, &d.txtGiftCards, &d.txtTips}) box->setText("");
    }
    press(d.cmdClose);
  });
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(std::string(c.tender) + "|" + c.coupon + "|" + c.change);
  EXPECT_EQ(seen, expected);
}

// The Void lookup shows each ticket it finds as that ticket was paid, one
// after another as the clerk looks them up, on a window whose own ticket is
// due another amount: the change against the found ticket's total, with its
// own coupon, gift card and tip and none left from the ticket found before.
// Back in Purchase mode the change box is again the balance Submit names, of
// the window's ticket, for which nothing was tendered.
TEST_F(Tendered, TheVoidLookupShowsTheChangeOfEachTicketItFinds) {
  freshWindow();
  const sales::TenderResult taken[] = {cash({"20.00"}), cash({"15.00", "5.00"}), cash({"10.00", "", "10.00"}),
                                       card("VISA", "22.35", false, {"", "", "", "3.00"})};
  for (const sales::TenderResult& t : taken) {
    kidsCut();  // 19.35
    tendered(t);
    press(Sales().cmdPrintRce1);
  }
  const struct {
    const char* number;
    const char* shown;  // tender|coupon|gift card|tip|change
  } cases[] = {
      {"2", "15.00|5.00|||0.65"}, {"1", "20.00||||0.65"}, {"3", "10.00||10.00||0.65"},
      {"4", "19.35||||0.00"},     {"1", "20.00||||0.65"},
  };
  ring(1);  // Cut, 26.88 due on the window
  std::vector<std::string> seen;
  QString purchaseChange;
  script_->on(Tender(), [&] {
    frmTender& d = Tender();
    press(d.cmdVoid);
    for (const auto& c : cases) {
      lookUp(c.number);
      seen.push_back(QStringList({d.txtGet.Text(), d.txtCoupon.Text(), d.txtGiftCards.Text(),
                                  d.txtTips.Text(), d.txtReturn.Text()})
                         .join('|')
                         .toStdString());
    }
    press(d.cmdPurchase);
    purchaseChange = d.txtReturn.Text();
    messages_->answer(forms::vbOK);
    press(d.cmdNext);
    press(d.cmdClose);
  });
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(c.shown);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(purchaseChange, "-26.88") << "nothing tendered on the 26.88 the window handed over";
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_EQ(messages_->shown()[0].prompt, "Balance of -26.88 Due.");
}

// What the Void lookup shows is the found ticket's, and stays with it: back in
// Purchase mode the boxes hold the ticket being tendered as they were when
// Void was chosen (its own tip kept), so the cash or card taken next, the
// receipt number the card goes out with and the stored header are this
// ticket's alone, never the found one's coupon, gift card, tip or number.
TEST_F(Tendered, TheVoidLookupLeavesNothingOfTheFoundTicketOnTheOneBeingTendered) {
  freshWindow();
  kidsCut();
  tendered(cash({"70.00", "2.50", "10.25", "3.50"}));
  press(Sales().cmdPrintRce1);  // ticket 1
  const QString header =
      "SELECT Receive, szCoupon_amt, szGift_amt, szCard_amt, szTip_amt FROM tblDy_Order WHERE Inv = ?";
  const struct {
    const char* what;
    std::function<void()> pay;  // back in Purchase mode
    const char* receipt;        // the card request's receipt field, or nothing
    const char* amount;         // and its amount
    const char* stored;         // Receive|coupon|gift card|card|tip
  } cases[] = {
      {"cash",
       [] {
         click(Tender().txtGet);
         keys("2035");
         press(Tender().cmdNext);
       },
       nullptr, nullptr, "20.35|<null>|<null>|<null>|1.00"},
      {"a swiped card", [] { swipe(); }, "DovrelPOS", "20.35", "19.35|<null>|<null>|20.35|1.00"},
  };
  int number = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bridge_.calls.clear();
    kidsCut();  // 19.35
    QString back;
    script_->on(Tender(), [&] {
      frmTender& d = Tender();
      click(d.txtTips);
      keys("100");
      press(d.cmdVoid);
      lookUp("1");
      ASSERT_EQ(d.txtGiftCards.Text(), "10.25") << "the lookup shows ticket 1";
      press(d.cmdPurchase);
      back = QStringList({d.txtInv.Text(), d.txtEnding.Text(), d.txtGet.Text(), d.txtCoupon.Text(),
                          d.txtGiftCards.Text(), d.txtTips.Text(), d.txtReturn.Text()})
                 .join('|');
      c.pay();
    });
    if (c.receipt) messages_->answer(forms::vbNo);  // no second copy of the card slip
    press(Sales().cmdTenerRec);
    ASSERT_TRUE(script_->done());
    EXPECT_EQ(back, "|19.35||||1.00|-20.35") << "receipt|amount|tender|coupon|gift card|tip|change";
    if (c.receipt) {
      ASSERT_EQ(bridge_.calls.size(), 1u);
      EXPECT_EQ(bridge_.calls[0].in.at("Receipt"), c.receipt);
      EXPECT_EQ(bridge_.calls[0].in.at("Amount"), c.amount);
    } else {
      EXPECT_TRUE(bridge_.calls.empty());
    }
    press(Sales().cmdPrintRce1);
    EXPECT_EQ(rows(installFile("Ordr.mdb"), header, {QString::number(++number)}), QStringList(c.stored));
  }
}

// A coupon typed on the sales window is taken by the tender dialog: it shows
// in the coupon box and comes off what is due.
TEST_F(Tendered, ACouponTypedOnTheSalesWindowIsTaken) {
  freshWindow();
  kidsCut();
  Sales().txtCoupon.SetFocus();
  type(Sales().txtCoupon, "5,a.00");  // what is no amount is not taken
  ASSERT_EQ(Sales().txtCoupon.Text(), "5.00");
  QString shown;
  bool visible = false;
  script_->on(Tender(), [&] {
    shown = Tender().txtCoupon.Text();
    visible = Tender().txtCoupon.Visible();
    keys("1435");
    press(Tender().cmdNext);
  });
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  EXPECT_EQ(shown, "5.00");
  EXPECT_TRUE(visible);
  EXPECT_EQ(Sales().txtReturn.Text(), "0.00");
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT Receive, szCoupon_amt FROM tblDy_Order WHERE Inv = '1'"),
            QStringList("14.35|5.00"));
}

// In training every ticket goes to the training file, which is emptied
// later: no card reaches the card program, and the clerk is told.
TEST_F(Tendered, TrainingChargesNoCard) {
  run(settingsFile(), "UPDATE tbReset SET Reset_txt = 'Training Check Book'");
  freshWindow();
  kidsCut();
  script_->on(Tender(), [] {
    swipe();
    press(Tender().cmdClose);
  });
  messages_->answer(forms::vbOK);
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  EXPECT_TRUE(bridge_.calls.empty());
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_EQ(messages_->shown()[0].prompt,
            "This station is on the training check book: no card transaction is sent to the card program in "
            "training.");
  EXPECT_FALSE(Sales().TenderTaken().has_value());
}

// A ticket file that cannot take the ticket is found before the tender
// dialog opens: no card is run for a ticket that could then not be stored.
TEST_F(Tendered, ADamagedTicketFileIsFoundBeforeAnyCard) {
  // Every page but the first, which holds the schema, overwritten.
  QFile file(installFile("Ordr.mdb"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 size = file.size();
  ASSERT_GT(size, 4096);
  file.seek(4096);
  file.write(QByteArray(int(size - 4096), '\xA5'));
  file.close();
  messages_->answer(forms::vbOK);  // the window's load names the file
  freshWindow();
  kidsCut();
  int opened = 0;
  sales::setTenderDialog([&opened] { ++opened; });
  messages_->answer(forms::vbOK);
  press(Sales().cmdTenerRec);
  EXPECT_EQ(opened, 0);
  ASSERT_FALSE(messages_->shown().empty());
  EXPECT_EQ(messages_->shown().back().prompt,
            "The ticket cannot be tendered: it could not be stored. Ordr.mdb is damaged.");
  EXPECT_TRUE(bridge_.calls.empty());
  tender::ConnectDialogs();
}

// The Amount box may be changed on the dialog, but a card is charged against
// the amount due the sales window handed over: keyed above it, refused; swiped,
// that amount.
TEST_F(Tendered, TheAmountBoxLiftsNoChargeLimit) {
  freshWindow();
  kidsCut();  // 19.35 due
  script_->on(Tender(), [] {
    click(Tender().txtEnding);
    keys("3763");
    click(Tender().txtGet);
    keys("3763");
    Tender().txtCardNu.setText("4242424242424242");
    Tender().txtExp.setText("1227");
    press(Tender().cmdNext);
    swipe();
  });
  messages_->answer(forms::vbOK);
  messages_->answer(forms::vbNo);  // no second copy
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  ASSERT_GE(messages_->shown().size(), 1u);
  EXPECT_EQ(messages_->shown()[0].prompt, "The card can not be charged more than the amount due, 19.35.");
  ASSERT_EQ(bridge_.calls.size(), 1u);
  EXPECT_EQ(bridge_.calls[0].in.at("Amount"), "19.35");
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(
      rows(installFile("Ordr.mdb"), "SELECT szCard_amt, Receive, Total FROM tblDy_Order WHERE Inv = '1'"),
      QStringList("19.35|19.35|19.35"));
}

// A card return gives back the ticket's total and stores the ticket as a
// refund: its amounts and lines below zero, so the day's sales and card total
// are net of it; nothing of it is tallied, and a return of less is refused.
TEST_F(Tendered, ACardReturnIsStoredAsARefund) {
  freshWindow();
  kidsCut();
  script_->on(Tender(), [] {
    press(Tender().cmdReturn);
    click(Tender().txtGet);
    keys("1000");
    Tender().txtCardNu.setText("4242424242424242");
    Tender().txtExp.setText("1227");
    press(Tender().cmdNext);  // less than the total: refused
    click(Tender().txtGet);
    keys("1935");
    press(Tender().cmdNext);
  });
  messages_->answer(forms::vbOK);
  messages_->answer(forms::vbNo);  // no second copy
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  ASSERT_EQ(bridge_.calls.size(), 1u);
  ASSERT_FALSE(messages_->shown().empty());
  EXPECT_EQ(messages_->shown()[0].prompt,
            "A return gives back the ticket's total, 19.35: ring up only what is returned.");
  // Not to be thrown away: the card was credited.
  messages_->answer(forms::vbOK);
  press(Sales().cmdClose);
  EXPECT_TRUE(Sales().IsLoaded());
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(
      rows(installFile("Ordr.mdb"), "SELECT SubTotal, Tax, Total, Receive, szCard_amt FROM tblDy_Order"),
      QStringList("-18.00|-1.35|-19.35|-19.35|-19.35"));
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT Qty, szOrder, Price FROM tblDetail"),
            QStringList("1|Kids Cut|-18.00"));
  EXPECT_EQ(count("tbFav", "Fav.mdb"), "0");
}

// A removal log that would refuse the ticket's removals is found before the
// tender dialog opens: no card is charged for a ticket that then could not
// be stored.
TEST_F(Tendered, ARemovalLogThatFailsIsFoundBeforeAnyCard) {
  run(installFile("Remv.mdb"),
      "CREATE TRIGGER refuse BEFORE INSERT ON tblRemv BEGIN SELECT RAISE(ABORT, 'no'); END");
  storeTicket("Ordr.mdb", "57", "0", {{"1", "Women's Cut", "35.00"}, {"1", "Gloss", "40.00"}},
              {"75.00", "5.63", "80.63"});
  freshWindow();
  recall("57");
  script_->on(tender::Removing(), [] {
    press(tender::Removing().cmdRmsg1);
    press(tender::Removing().cmdEnter);
  });
  clickCell(3, 1);
  ASSERT_TRUE(script_->done());
  int opened = 0;
  sales::setTenderDialog([&opened] { ++opened; });
  messages_->answer(forms::vbOK);
  press(Sales().cmdTenerRec);
  EXPECT_EQ(opened, 0);
  ASSERT_FALSE(messages_->shown().empty());
  EXPECT_EQ(
      messages_->shown().back().prompt,
      "The ticket cannot be tendered: its removals could not be logged. Remv.mdb could not be written.");
  tender::ConnectDialogs();
}

// A removal log that fails only once a card has paid the recalled ticket
// does not keep the ticket from being stored: the card's money has moved,
// whether the bridge charged it or a terminal of its own did. The clerk is
// told of the log after the store.
TEST_F(Tendered, ACardPaidTicketIsStoredWhenItsRemovalLogFailsAfterTheTender) {
  const struct {
    const char* how;
    std::function<void()> pay;
  } cases[] = {
      {"charged through the bridge",
       [] {
         Tender().txtCardNu.setText("4242424242424242");
         Tender().txtExp.setText("1227");
         press(Tender().cmdNext);
       }},
      {"paid with a card-logo button",
       [] {
         press(Tender().cmdVisa1);
         press(Tender().cmdNext);
       }},
  };
  int number = 56;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const QString inv = QString::number(++number);
    storeTicket("Ordr.mdb", inv, "0", {{"1", "Women's Cut", "35.00"}, {"1", "Gloss", "40.00"}},
                {"75.00", "5.63", "80.63"});
    freshWindow();
    recall(inv);
    script_->on(tender::Removing(), [] {
      press(tender::Removing().cmdRmsg1);
      press(tender::Removing().cmdEnter);
    });
    clickCell(3, 1);
    script_->on(Tender(), [this, &c] {
      run(installFile("Remv.mdb"),
          "CREATE TRIGGER refuse BEFORE INSERT ON tblRemv BEGIN SELECT RAISE(ABORT, 'no'); END");
      c.pay();
    });
    messages_->clear();
    messages_->answer(forms::vbNo);  // no second copy of the card slip
    press(Sales().cmdTenerRec);
    ASSERT_TRUE(script_->done());
    messages_->clear();
    messages_->answer(forms::vbOK);
    press(Sales().cmdPrintRce1);
    ASSERT_FALSE(messages_->shown().empty());
    EXPECT_EQ(messages_->shown().front().prompt,
              "The ticket is stored; its removals could not be logged: Remv.mdb could not be written.");
    EXPECT_EQ(rows(installFile("Ordr.mdb"),
                   "SELECT szType_Card, szCard_amt, Total FROM tblDy_Order WHERE Inv = ?", {inv}),
              QStringList("VISA|37.63|37.63"));
    EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT szOrder FROM tblDetail WHERE Invoice = ?", {inv}),
              QStringList("Women's Cut"));
    press(Sales().cmdClose);
    EXPECT_FALSE(Sales().IsLoaded());
    run(installFile("Remv.mdb"), "DROP TRIGGER refuse");
  }
}

// A recalled ticket another station changed is not tendered: the gate finds
// the change before any card is run, and the window still closes.
TEST_F(Tendered, ARecalledTicketChangedElsewhereIsNotTendered) {
  storeTicket("Ordr.mdb", "57", "0", {{"1", "Women's Cut", "35.00"}});
  freshWindow();
  recall("57");
  storeLine("Ordr.mdb", "57", {"1", "Blowout", "19.99"});
  int opened = 0;
  sales::setTenderDialog([&opened] { ++opened; });
  messages_->answer(forms::vbOK);
  press(Sales().cmdTenerRec);
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_EQ(messages_->shown()[0].prompt,
            "The ticket cannot be tendered: ticket 57 was changed at another station since it was recalled. "
            "Please recall it again.");
  EXPECT_EQ(Sales().txtGet.Text() + "|" + Sales().txtGet.Tag(), "|");
  messages_->answer(forms::vbYes);  // "Changes will not be save on this table ?"
  press(Sales().cmdClose);
  EXPECT_FALSE(Sales().IsLoaded());
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT Receive FROM tblDy_Order WHERE Inv = '57'"),
            QStringList("0"));
  tender::ConnectDialogs();
}

// A change another station stored while the tender dialog was up is found
// when the card is run, before any request reaches the card program: for
// every card that moves money (a purchase, a return, a force), the clerk is told as at the tender press, and
// the ticket stays as that station stored it.
TEST_F(Tendered, ACardIsNotRunForARecalledTicketChangedWhileTheDialogIsUp) {
  const struct {
    const char* what;
    std::function<void()> run;  // the card, keyed, and Process
  } modes[] = {
      {"a purchase",
       [] {
         Tender().txtCardNu.setText("4242424242424242");
         Tender().txtExp.setText("1227");
         press(Tender().cmdNext);
       }},
      {"a return", [] { keyReturn("1935"); }},
      {"a force",
       [] {
         press(Tender().cmdForce);
         Tender().txtApproval.setText("F-1");
         click(Tender().txtGet);
         keys("1935");
         Tender().txtCardNu.setText("4242424242424242");
         Tender().txtExp.setText("1227");
         press(Tender().cmdNext);
       }},
  };
  int number = 0;
  for (const auto& m : modes) {
    SCOPED_TRACE(m.what);
    const QString inv = QString::number(++number);
    storeTicket("Ordr.mdb", inv, "0", {{"1", "Kids Cut", "18.00"}}, {"18.00", "1.35", "19.35"});
    freshWindow();
    recall(inv);
    script_->on(Tender(), [this, &m, &inv] {
      // The other station: ticket paid in cash, 20.00 handed over.
      run(installFile("Ordr.mdb"), "UPDATE tblDy_Order SET Receive = '20.00' WHERE Inv = ?", {inv});
      messages_->clear();
      messages_->answer(forms::vbOK);
      m.run();
      EXPECT_TRUE(Tender().IsLoaded());
      press(Tender().cmdClose);
    });
    press(Sales().cmdTenerRec);
    ASSERT_TRUE(script_->done());
    EXPECT_TRUE(bridge_.calls.empty());
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].prompt,
              QString("The ticket cannot be tendered: ticket %1 was changed at another station since it was "
                      "recalled. Please recall it again.")
                  .arg(inv));
    EXPECT_FALSE(Sales().TenderTaken().has_value());
    EXPECT_EQ(rows(installFile("Ordr.mdb"),
                   "SELECT Total, Receive, szCard_amt, szType_Card FROM tblDy_Order WHERE Inv = ?", {inv}),
              QStringList("19.35|20.00|<null>|<null>"));
    messages_->clear();
    messages_->answer(forms::vbYes);  // "Changes will not be save on this table ?"
    press(Sales().cmdClose);
    EXPECT_FALSE(Sales().IsLoaded());
  }
}

// A change another station stores between the card's charge and the receipt
// does not leave the charge unrecorded, nor mixed into that station's ticket:
// the window's ticket is stored with its card under the next number, the
// changed one stays as that station stored it, the clerk is told both numbers
// and what to check, nothing is printed, and the window closes.
TEST_F(Tendered, ACardChargedForARecalledTicketChangedMeanwhileIsStoredAsATicketOfItsOwn) {
  const QString paid =
      "Ticket %1 was changed at another station while this window was paying it. The card payment, VISA "
      "37.63, is stored with this window's ticket as ticket %2; ticket %1 stays as that station stored it. "
      "No receipt was printed. Please check both: if the customer has paid twice, return one payment.";
  const struct {
    const char* what;
    const char* change;  // by the other station, once the card was charged
    bool refund;         // the card ran a Return
    const char* stored;  // the window's ticket: SubTotal|Total|Receive|szCard_amt|szType_Card
    const char* message;
  } cases[] = {
      {"a line added there",
       "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('%1', '1', 'Blowout', '19.99');"
       "UPDATE tblDy_Order SET SubTotal = '54.99', Tax = '4.12', Total = '59.11' WHERE Inv = '%1'",
       false, "35.00|37.63|37.63|37.63|VISA", ""},
      {"paid in cash there", "UPDATE tblDy_Order SET Receive = '40.00' WHERE Inv = '%1'", false,
       "35.00|37.63|37.63|37.63|VISA", ""},
      {"paid by card there",
       "UPDATE tblDy_Order SET Receive = '37.63', szCard_amt = '37.63', szType_Card = 'AMEX' WHERE Inv = "
       "'%1'",
       false, "35.00|37.63|37.63|37.63|VISA", ""},
      {"a line's text changed there, a card return here",
       "UPDATE tblDetail SET szOrder = 'Women''s Cut (short)' WHERE Invoice = '%1'", true,
       "-35.00|-37.63|-37.63|-37.63|VISA",
       "Ticket %1 was changed at another station while this window was refunding it. The card return, VISA "
       "37.63, is stored with this window's ticket as ticket %2; ticket %1 stays as that station stored it. "
       "No receipt was printed. Please check both."},
  };
  int inv = 47;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case its own numbers: the next is the one after the ticket's.
    const QString number = QString::number(inv += 10);
    const QString next = QString::number(inv + 1);
    storeTicket("Ordr.mdb", number, "0", {{"1", "Women's Cut", "35.00"}}, {"35.00", "2.63", "37.63"});
    freshWindow();
    recall(number);
    const size_t calls = bridge_.calls.size();
    script_->on(Tender(), [&c] {
      if (c.refund) {
        keyReturn("3763");
        return;
      }
      Tender().txtCardNu.setText("4242424242424242");
      Tender().txtExp.setText("1227");
      press(Tender().cmdNext);
    });
    messages_->clear();
    messages_->answer(forms::vbNo);  // no second copy of the card slip
    press(Sales().cmdTenerRec);
    ASSERT_TRUE(script_->done());
    ASSERT_EQ(bridge_.calls.size(), calls + 1);
    for (const QString& sql : QString(c.change).arg(number).split(';', Qt::SkipEmptyParts))
      run(installFile("Ordr.mdb"), sql);
    const auto header = [this](const QString& n) {
      return rows(installFile("Ordr.mdb"), "SELECT * FROM tblDy_Order WHERE Inv = ?", {n});
    };
    const auto lines = [this](const QString& n) {
      return rows(installFile("Ordr.mdb"), "SELECT Qty, szOrder, Price FROM tblDetail WHERE Invoice = ?",
                  {n});
    };
    const QStringList changedHeader = header(number);
    const QStringList changedLines = lines(number);
    const size_t printed = printed_.documents().size();
    messages_->answer(forms::vbOK);
    press(Sales().cmdPrintRce1);
    ASSERT_EQ(messages_->shown().size(), 2u);
    EXPECT_EQ(messages_->shown()[1].prompt, QString(*c.message ? c.message : paid).arg(number, next));
    EXPECT_EQ(header(number), changedHeader);
    EXPECT_EQ(lines(number), changedLines);
    EXPECT_EQ(rows(installFile("Ordr.mdb"),
                   "SELECT SubTotal, Total, Receive, szCard_amt, szType_Card FROM tblDy_Order WHERE Inv = ?",
                   {next}),
              QStringList(c.stored));
    EXPECT_EQ(lines(next), QStringList(c.refund ? "1|Women's Cut|-35.00" : "1|Women's Cut|35.00"));
    EXPECT_EQ(count("tbFav", "Fav.mdb"), "0") << "the recalled line was counted when it was first stored";
    EXPECT_EQ(printed_.documents().size(), printed);
    EXPECT_EQ(screen(), QStringList());
    EXPECT_EQ(Sales().cmbRept.Text(), next) << "the window's ticket, ready for its recall";
    press(Sales().cmdClose);
    EXPECT_FALSE(Sales().IsLoaded());
    EXPECT_EQ(messages_->shown().size(), 2u);
  }
}

// A ticket file of an earlier build that could not take the tender's columns
// when the window opened (another station held it) gets them before the
// tender: a tip charged on a card is stored.
TEST_F(Tendered, AFileUpgradedOnlyAtTheTenderStoresTheTip) {
  for (const char* column : {"szGift_amt", "szTip_amt"})
    run(installFile("Ordr.mdb"), QString("ALTER TABLE tblDy_Order DROP COLUMN %1").arg(column));
  db::setBusyTimeout(200);
  {
    const auto other = db::Database::open(installFile("Ordr.mdb"));
    db::Transaction held = other->transaction();
    freshWindow();
  }
  kidsCut();
  script_->on(Tender(), [] {
    click(Tender().txtTips);
    keys("300");
    Tender().txtCardNu.setText("4242424242424242");
    Tender().txtExp.setText("1227");
    press(Tender().cmdNext);
  });
  messages_->answer(forms::vbNo);
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT szCard_amt, szTip_amt FROM tblDy_Order"),
            QStringList("22.35|3.00"));
  db::setBusyTimeout(5000);
}

// The same for a recalled ticket: the columns the tender adds to the file
// after the recall are no change of the ticket's, and it is stored as shown.
TEST_F(Tendered, ARecalledTicketWhoseFileTheTenderUpgradesIsStoredAsShown) {
  for (const char* column : {"szGift_amt", "szTip_amt"})
    run(installFile("Ordr.mdb"), QString("ALTER TABLE tblDy_Order DROP COLUMN %1").arg(column));
  storeTicket("Ordr.mdb", "57", "0", {{"1", "Women's Cut", "35.00"}});
  db::setBusyTimeout(200);
  {
    const auto other = db::Database::open(installFile("Ordr.mdb"));
    db::Transaction held = other->transaction();
    freshWindow();
  }
  recall("57");
  script_->on(Tender(), [] {
    Tender().txtCardNu.setText("4242424242424242");
    Tender().txtExp.setText("1227");
    press(Tender().cmdNext);
  });
  messages_->clear();
  messages_->answer(forms::vbNo);
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(messages_->shown().size(), 1u) << "the second-copy question, nothing else";
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT Receive, szCard_amt, szType_Card FROM tblDy_Order"),
            QStringList("37.63|37.63|VISA"));
  EXPECT_EQ(Sales().cmbRept.Tag(), "") << "stored, and the window cleared";
  db::setBusyTimeout(5000);
}

// The card-logo buttons pay a purchase only, and the brand they chose is the
// card's type whatever the tender box shows afterwards; a coupon above the
// amount due is refused rather than paid out as change.
TEST_F(Tendered, WhatTheLogosAndTheCouponMayPay) {
  freshWindow();
  kidsCut();
  script_->on(Tender(), [] {
    press(Tender().cmdReturn);
    press(Tender().cmdVisa1);  // refused: a return runs through the bridge
    press(Tender().cmdPurchase);
    press(Tender().cmdCoupon);
    keys("3000");
    press(Tender().cmdNext);  // refused: the coupon is above the due
    press(Tender().cmdEmpty1);
    press(Tender().cmdVisa1);
    click(Tender().txtGet);
    keys("1000");
    press(Tender().cmdNext);
  });
  for (int i = 0; i < 2; ++i) messages_->answer(forms::vbOK);
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  ASSERT_EQ(messages_->shown().size(), 2u);
  EXPECT_EQ(messages_->shown()[0].prompt, "A card paid on its own terminal is taken in Purchase mode.");
  EXPECT_EQ(
      messages_->shown()[1].prompt,
      "The coupon and the gift card come to more than the amount due with the tip, 19.35: key only what is "
      "taken off them.");
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT Receive, szCard_amt, szType_Card FROM tblDy_Order"),
            QStringList("19.35|19.35|VISA"));
}

// A card return gave money back: the window tells it as a refund wherever it
// refuses to let the ticket go or to tender it again, never as a charge of
// a sum below zero. 19.35 is due.
TEST_F(Tendered, ACardReturnIsToldAsARefundNotAsACharge) {
  freshWindow();
  kidsCut();
  script_->on(Tender(), [] { keyReturn("1935"); });
  messages_->answer(forms::vbNo);  // no second copy of the card slip
  press(Sales().cmdTenerRec);
  ASSERT_TRUE(script_->done());
  ASSERT_EQ(bridge_.calls.size(), 1u);
  const struct {
    const char* road;
    std::function<void()> press;
    QString told;
  } roads[] = {
      {"Tender", [] { press(Sales().cmdTenerRec); },
       "This ticket is refunded: 19.35 was given back to VISA for it. It cannot be tendered again."},
      {"Close", [] { press(Sales().cmdClose); },
       "This ticket is refunded: 19.35 was given back to VISA for it. Press Receipt to store it before "
       "closing."},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    messages_->clear();
    messages_->answer(forms::vbOK);
    r.press();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].prompt, r.told);
    EXPECT_TRUE(Sales().IsLoaded());
  }
  EXPECT_EQ(bridge_.calls.size(), 1u);
  press(Sales().cmdPrintRce1);
  EXPECT_EQ(rows(installFile("Ordr.mdb"), "SELECT Receive, szCard_amt, szType_Card FROM tblDy_Order"),
            QStringList("-19.35|-19.35|VISA"));
}

// A card-paid ticket recalled takes no percent off the whole ticket either.
TEST_F(Tendered, ARecalledCardTicketTakesNoTicketPercent) {
  storeTicket("Ordr.mdb", "61", "37.63", {{"1", "Women's Cut", "35.00"}});
  run(installFile("Ordr.mdb"),
      "UPDATE tblDy_Order SET szType_Card = 'VISA', szCard_amt = '37.63' WHERE Inv = '61'");
  freshWindow();
  recall("61");
  Sales().txtPercent.setText("10");
  messages_->answer(forms::vbOK);
  messages_->answer(forms::vbOK);  // "You Can Not Reprint This Receipt"
  press(Sales().cmdTenerRec);
  ASSERT_FALSE(messages_->shown().empty());
  EXPECT_EQ(
      messages_->shown().front().prompt,
      "This ticket is paid: VISA was approved for it. Its lines cannot be changed; money goes back to the "
      "card through a card Return.");
  EXPECT_EQ(screen(), QStringList{"1 | Women's Cut | 35.00 | "});
  EXPECT_EQ(Sales().txtPercent.Text(), "");
}

}  // namespace
