#include "sales/receipt.h"

#include <algorithm>

#include "platform/convert/format.h"
#include "platform/convert/number.h"
#include "platform/convert/text.h"
#include "platform/print/wrap.h"

namespace sales {

namespace {

const QString kCourier = QStringLiteral("courier new");
constexpr unsigned kBlack = 0;
constexpr unsigned kRed = 255;

QString blanks(int n) {
  return QString(n, QLatin1Char(' '));
}

// The item column: the marker, the item text and a blank fill the first 20
// characters of a ticket line, and the price starts after them.
constexpr int kPriceColumn = 20;
// The item text's room on each line: the same whatever the marker, beside
// the widest marker the window writes ("   +", "1/2."), a blank before the
// price. A wider marker ("1000.") leaves less, so the price keeps its column.
constexpr int kItemRoom = 15;

// One ticket row as printed: the marker and the item text, the price in its
// column on the first line; a text longer than its room goes on over the
// next lines at the same indent, so every word of it prints.
QStringList receiptLines(const QString& marker, const QString& text, const QString& price) {
  const int indent = int(marker.size());
  const int room = std::max(1, std::min(kItemRoom, kPriceColumn - 1 - indent));
  QStringList lines;
  for (const QString& piece : print::wrapText(text, room))
    lines << (lines.isEmpty() ? marker : blanks(indent)) + piece;
  lines[0] += blanks(kPriceColumn - int(lines[0].size()));
  lines[0] += rt::Format(price, QStringLiteral("#,##0.00"));
  return lines;
}

// One ticket row, not bold: red once after a line marked it ("1"), which
// uses the mark up; black otherwise. A row over several lines prints them all
// in its colour.
void PrintReceiptLine(print::PrinterObject& p, const QStringList& lines, QString& red) {
  p.setFontBold(false);
  if (red == QLatin1String("1")) {
    p.setForeColor(kRed);
    red = QStringLiteral("0");
  } else {
    p.setForeColor(kBlack);
  }
  for (const QString& line : lines) p.Print(line);
  p.setForeColor(kBlack);
}

}  // namespace

void printCustomerReceipt(print::PrinterObject& p, const CustomerReceipt& r) {
  p.setDocName(QStringLiteral("Receipt ") + r.check);
  p.setPrintQuality(300);
  p.setFontName(kCourier);
  p.setPrintQuality(-2);
  p.setFontSize(15);
  p.setFontBold(true);

  p.Print(blanks(2) + r.storeLine1);
  p.setFontSize(10);
  p.Print(blanks(6) + r.storeLine2);
  p.Print(blanks(6) + r.storeLine3);
  p.Print(QString());
  p.Print(QStringLiteral("Check #: ") + r.check);
  p.Print(QString());
  p.Print(QStringLiteral("Date ") + r.date + QStringLiteral(" Time ") + r.time);
  p.setFontSize(10);
  p.Print(QStringLiteral("Server: ") + r.server);
  p.Print(QString());
  p.setFontName(kCourier);
  p.setFontSize(10);
  p.setFontBold(true);
  p.setFontUnderline(true);
  p.Print(QStringLiteral(" -Items-               Amount"), false);
  p.setFontUnderline(false);
  p.setFontBold(false);
  p.Print(QString());
  p.setFontSize(12);

  // The rows as the scan sees them: a line that free-pop moves to the end is
  // examined again there, as a sub-line.
  std::vector<GridLine> rows = r.lines;
  const size_t last = rows.size();  // read once, before the first line
  QString red;                      // "1": the next line printed is red
  for (size_t i = 0; i < last && i < rows.size();) {
    GridLine& row = rows[i];
    QString marker = row.qty;
    if (marker == QLatin1String("+")) {
      marker = QStringLiteral("   +");
      red = QStringLiteral("1");
    } else if (marker == QLatin1String("/")) {
      red = QStringLiteral("1");
    } else if (rt::StrComp(marker, QStringLiteral("1")) > 0) {
      marker += QLatin1Char('.');
    } else if (marker == QLatin1String("1")) {
      marker = blanks(1);
      red = QStringLiteral("0");
    }
    if (row.price == QLatin1String("$0.00")) row.price.clear();

    if (r.freePopAuto && marker == QLatin1String(" .")) {
      // Its moved copy prints as a sub-line of its marker and text, its price
      // in the price column.
      GridLine moved{QStringLiteral("+"), marker + row.text, row.price, QString()};
      rows.erase(rows.begin() + long(i));
      rows.push_back(std::move(moved));
      continue;  // the same index now holds the next row
    }
    p.setFontBold(false);
    PrintReceiptLine(p, receiptLines(marker, row.text, row.price), red);
    ++i;
  }

  p.Print(QString(27, QLatin1Char('-')));
  p.setFontBold(true);
  p.Print(blanks(12) + QStringLiteral("Sub:    ") + r.subtotal);
  p.Print(blanks(12) + QStringLiteral("Tax:     ") + r.tax1);
  if (r.tax2) p.Print(blanks(12) + QStringLiteral("Tax:     ") + *r.tax2);
  p.Print(blanks(10) + QStringLiteral("Total:    ") + r.total);
  if (!r.received.isEmpty()) {
    p.Print(QString());
    p.Print(blanks(7) + QStringLiteral("Received:    ") + r.received);
    if (!r.coupon.isEmpty()) p.Print(blanks(9) + QStringLiteral("Coupon:    ") + r.coupon);
    if (!r.gift.isEmpty()) p.Print(blanks(6) + QStringLiteral("Gift Card:    ") + r.gift);
    if (!r.tip.isEmpty()) p.Print(blanks(12) + QStringLiteral("Tip:    ") + r.tip);
    p.Print(blanks(9) + QStringLiteral("Change:    ") + r.change);
    p.Print(QString());
  }
  p.setFontBold(false);
  p.Print(QString());
  p.setFontName(QStringLiteral("MS Sans Serif"));
  if (r.printNotes) {
    if (!r.note1.isEmpty()) p.Print(r.note1);
    if (!r.note2.isEmpty()) p.Print(r.note2);
    p.Print(QString());
  }
}

}  // namespace sales
