#include "sales/totals.h"

#include "platform/convert/format.h"
#include "platform/convert/number.h"
#include "shell/settingsrules.h"

namespace sales {

namespace {

const QString kMoney = QStringLiteral("#,##0.00");

// The product of an amount and a rate, shown in cents: the double product
// is formatted itself, so that it is rounded once.
QString taxOn(rt::Currency amount, double rate) {
  return rt::Format(amount.toDouble() * rate, kMoney);
}

}  // namespace

TaxRate readTaxRate(const QString& text) {
  if (text.isEmpty()) return {};
  // The rule the store settings window saves a rate by: the locale-aware
  // conversion would read "0,075" as 75.
  const std::optional<double> rate = shell::isRateText(text) ? rt::TryCDbl(text) : std::nullopt;
  if (!rate) return {0, true};
  return {*rate, false};
}

std::optional<TicketTotals> ticketTotals(const QString& subtotal, double rate1, std::optional<double> rate2) {
  try {
    const std::optional<rt::Currency> sub = rt::TryCCur(subtotal);
    if (!sub) return std::nullopt;
    TicketTotals t;
    t.subtotal = rt::Format(*sub, kMoney);
    t.tax1 = taxOn(*sub, rate1);
    const rt::Currency total = rt::CCur(t.subtotal) + rt::CCur(t.tax1);
    t.total = rt::Format(total, kMoney);
    if (rate2) {
      t.tax2 = taxOn(rt::CCur(t.total), *rate2);
      t.total = rt::Format(rt::CCur(t.total) + rt::CCur(*t.tax2), kMoney);
    }
    return t;
  } catch (const rt::ConversionError&) {
    return std::nullopt;  // a rate so large that the tax leaves the currency range
  }
}

bool ticketHolds(const QString& subtotal, const QString& price, const TaxRates& rates) {
  if (!rt::TryCDbl(subtotal) || !rt::TryCDbl(price)) return true;
  const std::optional<QString> grown = moneySum(subtotal, price);
  return grown && ticketTotals(*grown, rates.first, rates.second).has_value();
}

QString largestAmountText() {
  return rt::Format(rt::Currency::max(), kMoney);
}

QString beyondTicketRefusal(const QString& what, const QString& consequence) {
  return QStringLiteral("%1 would take the ticket beyond the most it can hold, %2; %3.")
      .arg(what, largestAmountText(), consequence);
}

QString moneyText(const QString& text) {
  return rt::Format(text, kMoney);
}

bool isMoneyText(const QString& text) {
  return rt::TryCCur(text) && moneyText(text) == text;
}

std::optional<QString> moneyDifference(const QString& a, const QString& b) {
  const std::optional<rt::Currency> x = rt::TryCCur(a);
  const std::optional<rt::Currency> y = rt::TryCCur(b);
  if (!x || !y) return std::nullopt;
  try {
    return rt::Format(*x - *y, kMoney);
  } catch (const rt::ConversionError&) {
    return std::nullopt;
  }
}

std::optional<QString> moneySum(const QString& a, const QString& b) {
  const std::optional<rt::Currency> x = rt::TryCCur(a);
  const std::optional<rt::Currency> y = rt::TryCCur(b);
  if (!x || !y) return std::nullopt;
  try {
    return rt::Format(*x + *y, kMoney);
  } catch (const rt::ConversionError&) {
    return std::nullopt;
  }
}

std::optional<QString> subtotalLess(const QString& subtotal, const QString& price) {
  // In currency arithmetic, as the subtotal grew: a double keeps 15 digits,
  // and a subtotal of 14 whole digits and more lost its cents.
  const std::optional<rt::Currency> a = rt::TryCCur(subtotal);
  const std::optional<rt::Currency> b = rt::TryCCur(price);
  if (!a || !b) return std::nullopt;
  try {
    return rt::CStr(*a - *b);
  } catch (const rt::ConversionError&) {
    return std::nullopt;
  }
}

}  // namespace sales
