#include "reports/salesexport.h"

#include <utility>
#include <vector>

#include "platform/convert/datetext.h"
#include "platform/convert/number.h"
#include "sales/storage.h"

namespace reports {

namespace {

// The heading and the field of columns A to H.
struct SheetColumn {
  const char* heading;
  const char* field;
};
constexpr SheetColumn kColumns[] = {
    {"Invoice", "Inv"}, {"Employees", "ID"},     {"Date", "Date"},   {"Time", "Time"},
    {"Tax", "Tax"},     {"Sale Price", "Total"}, {"From", "Method"}, {"Received", "Receive"},
};

constexpr int kListingColumns = 8;
// The second tax's column, after the listing's own.
constexpr int kSecondTaxColumn = 9;

const QString kMoneyFormat = QStringLiteral("$#,##0.00_);($#,##0.00)");

// The index of a field of the listing, letter case aside; -1 when it has none.
int fieldIndex(const QStringList& names, const char* field) {
  for (int i = 0; i < names.size(); ++i)
    if (names[i].compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant numberOr(const QString& text) {
  const std::optional<double> number = rt::TryCDbl(text);
  return number ? QVariant(*number) : QVariant(text);
}

// A ticket's second tax as the stored ticket gives it (its Total less its
// SubTotal and its Tax); nothing when one of them is missing or no amount.
QVariant secondTaxCell(const db::Recordset& listing, int ticket, int subtotal, int tax, int total) {
  if (subtotal < 0 || tax < 0 || total < 0) return QVariant();
  sales::StoredHeader header;
  header.subtotal = listing.valueAt(ticket, subtotal).toString();
  header.tax = listing.valueAt(ticket, tax).toString();
  header.total = listing.valueAt(ticket, total).toString();
  const std::optional<QString> second = sales::storedSecondTax(header);
  return second ? numberOr(*second) : QVariant();
}

}  // namespace

QVariant exportCell(int column, const QVariant& field) {
  if (field.isNull()) return QVariant();
  const QString text = field.toString();
  switch (column) {
    case 3: {
      const std::optional<QDate> date = rt::ParseDate(text);
      return date ? QVariant(*date) : QVariant(text);
    }
    case 4: {
      const std::optional<QTime> time = rt::ParseTime(text);
      return time ? QVariant(*time) : QVariant(text);
    }
    case 8:
      if (text == QLatin1String("0")) return QVariant();
      return numberOr(text);
    case 1:
    case 5:
    case 6:
      return numberOr(text);
    default:
      return QVariant(text);
  }
}

ExportResult writeSalesSheet(sheet::Worksheet& ws, const db::Recordset* listing, TaxColumns taxes,
                             int lastRow) {
  const bool secondTax = taxes == TaxColumns::WithSecondTax;
  for (int c = 1; c <= kListingColumns; ++c)
    ws.Cells(1, c).setValue(QString::fromLatin1(kColumns[c - 1].heading));
  if (secondTax) ws.Cells(1, kSecondTaxColumn).setValue(QStringLiteral("Tax 2"));
  ExportResult result;
  if (!listing) return result;
  int fields[kListingColumns];
  const QStringList names = listing->fieldNames();
  for (int c = 0; c < kListingColumns; ++c) fields[c] = fieldIndex(names, kColumns[c].field);
  const int subtotal = fieldIndex(names, "SubTotal");
  const int tax = fieldIndex(names, "Tax");
  const int total = fieldIndex(names, "Total");
  const int tickets = listing->recordCount();
  for (int t = 0; t < tickets; ++t) {
    const int row = t + 2;
    if (row > lastRow) {
      result.leftOut = tickets - t;
      break;
    }
    for (int c = 0; c < kListingColumns; ++c) {
      if (fields[c] < 0) continue;
      const QVariant value = exportCell(c + 1, listing->valueAt(t, fields[c]));
      if (value.isValid()) ws.Cells(row, c + 1).setValue(value);
    }
    if (secondTax) {
      const QVariant value = secondTaxCell(*listing, t, subtotal, tax, total);
      if (value.isValid()) ws.Cells(row, kSecondTaxColumn).setValue(value);
    }
    ++result.written;
  }
  return result;
}

void formatSalesSheet(sheet::Application& app, TaxColumns taxes) {
  const bool secondTax = taxes == TaxColumns::WithSecondTax;
  std::vector<std::pair<const char*, QString>> formats = {{"C", QStringLiteral("m/d/yyyy_);(m/d/yyyy)")},
                                                          {"D", QStringLiteral("h:mm AM/PM")},
                                                          {"E", kMoneyFormat},
                                                          {"F", kMoneyFormat},
                                                          {"H", kMoneyFormat}};
  // The second tax is money as the first is.
  if (secondTax) formats.emplace_back("I", kMoneyFormat);
  for (const auto& [column, format] : formats) {
    app.ActiveSheet().Columns(QString::fromLatin1(column)).Select();
    app.Selection().setNumberFormat(format);
  }
  const QString last = secondTax ? QStringLiteral("I") : QStringLiteral("H");
  app.Range(QStringLiteral("A1:") + last + QLatin1Char('1')).Select();
  app.Selection().Font().setBold(true);
  app.ActiveSheet().Columns(QStringLiteral("A:") + last).AutoFit();
  app.Range(QStringLiteral("A1")).Select();
}

}  // namespace reports
