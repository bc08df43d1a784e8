// The money of the open ticket: taxes and total from the subtotal, change
// from the amount received. Amounts are the boxes' texts; sums are taken in
// currency arithmetic (four decimals), an amount times a rate in double
// precision, and every result is written "#,##0.00" (half away from zero,
// never "-0.00"). Each result is read back as the rounded text it shows, so
// tax 1 is rounded before it enters the total.
#pragma once

#include <QString>
#include <optional>

namespace sales {

// A tax rate as the settings window's box holds it ("0.075" for 7.5 %),
// read by the rule the window saves a rate by (shell::isRateText: digits
// with at most one point). An empty box is no tax; any other text that is
// not such a rate ("0,075", "7.5%", " 0.07") counts as no tax too and is
// marked bad, so that the window can say so.
struct TaxRate {
  double value = 0;
  bool bad = false;
};
TaxRate readTaxRate(const QString& text);

// The rates the totals charge: the first, and the second when the country
// has one.
struct TaxRates {
  double first = 0;
  std::optional<double> second;
};

struct TicketTotals {
  QString subtotal;  // the subtotal, formatted
  QString tax1;
  std::optional<QString> tax2;  // only when the second tax applies
  QString total;
};

// Tax 1 on the subtotal; with a second rate, tax 2 compounded on subtotal
// plus tax 1. Nothing when the subtotal is not an amount.
std::optional<TicketTotals> ticketTotals(const QString& subtotal, double rate1, std::optional<double> rate2);

// Whether a ticket whose subtotal reads `subtotal` can take a line or
// modifier that charges `price` (as the line shows it): the price, the
// subtotal grown by it and that subtotal's taxes and total at `rates` all
// lie within the currency range, the amounts the window counts in. A price
// or subtotal that is no number at all is not judged here (true): the step
// that adds it is skipped as before.
bool ticketHolds(const QString& subtotal, const QString& price, const TaxRates& rates);

// What the clerk is told when it cannot: `what` (as "The line "Cut" at
// 1,800,000,000,000,000.00") "would take the ticket beyond the most it can
// hold, 922,337,203,685,477.58; " and `consequence`.
QString beyondTicketRefusal(const QString& what, const QString& consequence);

// The most an amount of the ticket can be, as the windows write it:
// "922,337,203,685,477.58".
QString largestAmountText();

// An amount text formatted "#,##0.00"; other text unchanged.
QString moneyText(const QString& text);
// True for an amount written as the windows write it, "#,##0.00" ("25.50",
// "1,234.50", "-5.00"); not for "25.50.00", "1250.00", "0" or "".
bool isMoneyText(const QString& text);
// a - b and a + b of two amount texts, formatted; nothing when either is not
// an amount.
std::optional<QString> moneyDifference(const QString& a, const QString& b);
std::optional<QString> moneySum(const QString& a, const QString& b);

// The subtotal less the price of a line taken off the ticket, in currency
// arithmetic, written plain ("17.5" for 30.00 less 12.50); nothing when
// either text is not a number or the difference leaves the currency range.
std::optional<QString> subtotalLess(const QString& subtotal, const QString& price);

}  // namespace sales
