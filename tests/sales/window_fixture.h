// The sales window's tests on a first-install data root: the ticket as the
// window shows it, the rows a ticket file holds, and the clerk's moves on the
// window, the modifier pad and the prompts.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>

#include "sales/frmDes.h"
#include "sales/frmSales.h"
#include "tests/sales/sales_fixture.h"

class SalesWindow : public SalesFixture {
 protected:
  QStringList lines() { return ticketLines(sales::Sales().grdOrderItems); }
  QString money() {
    return QStringList({sales::Sales().txtTotal.Text(), sales::Sales().txtTOTax1.Text(),
                        sales::Sales().txtEnding.Text()})
        .join(" / ");
  }
  // Rings up page button `k` of the page in view.
  void ring(int k) { press(sales::Sales().command(k)); }
  int ticketRows(const QString& file) {
    return value(installFile(file), "SELECT COUNT(*) FROM tblDy_Order").toInt() +
           value(installFile(file), "SELECT COUNT(*) FROM tblDetail").toInt();
  }
  // Rings up Men's Cut and keys `price` for its add-on Hot Towel on the
  // modifier pad: Enter leaves the pad open, and Enter again with the price
  // box emptied writes the modifier unpriced. What the refusal said.
  QString refusedPadPrice(const QString& price) {
    press(sales::Sales().cmdBf);
    script_->on(sales::Des(), [price] {
      press(sales::Des().cmd(8));
      sales::Des().txtPrice.setText(price);
      press(sales::Des().cmdClose);
      EXPECT_TRUE(sales::Des().IsLoaded());
      ShellFixture::click(sales::Des().txtPrice);
      press(sales::Des().cmdClose);
    });
    messages_->answer(forms::vbOK);
    ring(1);
    EXPECT_TRUE(script_->done());
    EXPECT_EQ(messages_->shown().size(), 1u);
    return messages_->shown().empty() ? QString() : messages_->shown()[0].prompt;
  }
  // The Escape key on the prompt, as the clerk presses it.
  static void escape(forms::Form& form, forms::Control& focus) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(focus.widget() ? focus.widget() : form.widget(), &key);
  }
};
