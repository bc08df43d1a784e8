// Storing a ticket: its header (tblDy_Order) and its lines (tblDetail) in the
// live or training ticket file, and the favourites tally (tbFav) of what was
// sold. The sales window gathers the ticket from its boxes and grid and hands
// it here with the connections of its own bindings; nothing here opens a file.
//
// One ticket, one transaction: the header, the lines and, for a recalled
// ticket, the removal of its old lines are written in one write transaction
// and committed once, so a failure or a crash never leaves half a ticket. A new
// ticket's number is the header's automatic number, drawn inside that
// transaction: two stations never draw the same one, and the second waits for
// the first's commit.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "sales/tenderresult.h"

namespace sales {

// What a store does, by the ticket state (the tag of the ticket-number box).
enum class StoreKind {
  New,       // "" (and "NewNum"): a new header, which draws the ticket's number
  Recalled,  // "DidRecall": the stored header's amounts rewritten, its lines replaced
  Added,     // "OldNum": the stored header updated, the lines added to its own
};
StoreKind storeKind(const QString& ticketState);

// One row of the ticket grid: quantity, item text, price, routing code, and
// whether the recall put it on the window (a line of the stored ticket).
struct GridLine {
  QString qty, text, price, code;
  bool recalled = false;
};

// A stored ticket as the recall read it: every field of its header and of
// each of its lines, in the order stored. Two are the same ticket when every
// field they both have holds the same value: a column the file was given
// since (added at the end of each row, and Null) is no change of the
// ticket's.
struct TicketSnapshot {
  std::vector<QVariantList> header, lines;
  bool operator==(const TicketSnapshot& other) const;
  bool operator!=(const TicketSnapshot& other) const { return !(*this == other); }
};

// The ticket on the sales window, as a store reads it.
struct TicketToStore {
  StoreKind kind = StoreKind::New;
  QString number;                // a stored ticket's number (cmbRept)
  QString subtotal, tax, total;  // txtTotal, the first tax (txtTOTax1), txtEnding
  // The tender taken for the ticket in this window; nothing when none was.
  std::optional<TenderResult> tender;
  QString stylist;              // the ticket's stylist: lblID, or a stored ticket's own
  std::vector<GridLine> lines;  // grid rows from row 2
  QDateTime when;               // a new ticket's clock reading, for its header and its lines
  // A recalled ticket: the ticket as it was recalled; its store writes only
  // while the file still holds it so.
  std::optional<TicketSnapshot> recalled;
  bool training = false;  // a training ticket: no favourite counts it
};

// Fields and the values a store writes into them; a null value leaves the
// field Null.
using FieldValues = std::vector<std::pair<QString, QVariant>>;

// The header fields a store writes, besides the number (TO_Ord_ID, Inv):
//  - the amounts, except one reading "0.00" (the column default stays), and
//    for a recalled ticket all three, "0.00" included;
//  - for a new ticket the date and time (ISO), the stylist, "5" "Processing"
//    and Method "HS";
//  - the tender taken, each part apart: Receive what was handed over, as
//    the tender box showed it (the cash, change included: "20.00" on a
//    19.35 ticket), for a card the ticket's total; szCard_amt what the card
//    was charged (the tip included) with its type in szType_Card,
//    szCoupon_amt, szGift_amt and szTip_amt, each only when it holds an
//    amount. A ticket paid by coupon or gift card alone receives "0.00", never
//    the "0" of a ticket not paid. Without a tender Receive keeps what it
//    holds ("0", not paid, for a new ticket).
// Amounts are written "#,##0.00". Tax is the first tax: the second is not
// stored (a ticket's whole tax is its Total less its SubTotal).
FieldValues headerFields(const TicketToStore& ticket);

// An amount text below zero as the windows write it ("18.00" gives
// "-18.00"); a text that is no amount (an empty price) as it stands.
QString negatedAmount(const QString& amount);

// Makes the ticket a refund: its amounts and its lines' prices below zero, so
// that what a card return gave back comes off the day's sales.
void refundTicket(TicketToStore& ticket);

// Adds the header columns that ticket files made by earlier builds lack
// (szGift_amt, szTip_amt), so every file holds the whole tender. A file
// that has them is left as it is.
void upgradeTicketFile(db::Database& tickets);

// The fields of one line under `number`: the ticket's date and time (its
// header's), its stylist, Method "HS", and the grid's quantity, text and
// price, an empty cell left Null. The routing code is not stored.
FieldValues lineFields(const TicketToStore& ticket, const QString& number, const GridLine& line,
                       const QVariant& date, const QVariant& time);

// A stored ticket's number that names no header: nothing was stored.
struct TicketNotFound : std::runtime_error {
  explicit TicketNotFound(const QString& number);
  QString number;
};

// A recalled ticket that another station stored or changed since it was
// recalled: nothing was stored, so that its change is not lost.
struct TicketChanged : std::runtime_error {
  explicit TicketChanged(const QString& number);
  QString number;
};

// The steps of a store, each inside the caller's transaction on `tickets`.
// SaveTicketHeader adds a new ticket's header and returns its number, or
// updates the header whose Inv is the ticket's number (throws TicketNotFound
// when none is). SaveTicketLines adds the lines under `number`, dated as the
// ticket is: a new ticket by its clock reading, a stored one by its header,
// so that a ticket stored again keeps its lines on its own day;
// RewriteTicketLines first removes every line stored under it.
QString SaveTicketHeader(db::Database& tickets, const TicketToStore& ticket);
void SaveTicketLines(db::Database& tickets, const TicketToStore& ticket, const QString& number);
void RewriteTicketLines(db::Database& tickets, const TicketToStore& ticket, const QString& number);

// How a store recorded the ticket.
enum class StoredAs {
  Shown,  // as the window shows it, under its own number
  // A recalled ticket a card paid, changed at another station since the
  // recall: the ticket is stored as the window shows it, with the card's
  // payment, under a new number; the recalled one stays as that station
  // stored it.
  CardBesideChangedTicket,
  // The same, but no ticket carries the recalled number any more.
  CardOnNewTicket,
};

// Stores the ticket in one write transaction on `tickets` and returns its
// number. A recalled ticket that carries its snapshot is first compared with
// the file inside that transaction. When they differ, a ticket without a
// card is not stored (TicketChanged), so that the other station's change is
// not lost; a ticket a card paid is stored all the same, since its money has
// moved: as a new ticket, as the window shows it (a card return as the
// refund it is), under the next number, so that its payment belongs to its
// own total; the recalled ticket stays as the other station stored it, and
// `how` says so. Nothing is left of a store that throws (db::Error,
// TicketNotFound, TicketChanged).
QString storeTicket(db::Database& tickets, const TicketToStore& ticket, StoredAs* how = nullptr);

// Whether a ticket could be stored in `tickets` now: the file gets the
// columns it lacks, then a header with every tender field and a line are
// written in a write transaction that is then rolled back, so the pages a
// store touches are read and written once. Throws db::Error as the store
// would (another station holding the file, a file that cannot be written or
// is damaged, a column that cannot be added); leaves the rows as they were.
void tryTicketStore(db::Database& tickets);

// A stored ticket read back for the recall, found by its number as a bound
// value and read afresh at each call from the ticket file's connection.
struct StoredHeader {
  QString subtotal, tax, total;  // SubTotal, Tax, Total as stored
  QString received;              // Receive; a Null reads "0", not paid
  QString cardType;              // szType_Card; empty unless paid by card
  QString cardAmount;            // szCard_amt; empty unless paid by card
  QString stylist;               // ID, the stylist it was rung up for
  // szCoupon_amt, szGift_amt, szTip_amt; empty when none (a file of an
  // earlier build may have no such column).
  QString coupon, gift, tip;
};
// Whether a card paid a stored ticket, from its header's card type
// (szType_Card) and card amount (szCard_amt), a Null read as the empty text:
// any card type says so, with or without an amount (a card return's amount
// is below zero); without a type, an amount does, unless it is empty or
// reads "0" or "0.00", which hold no payment ("0" marks a ticket not paid,
// as in Receive). The one rule of the recall, the sales window, the tender
// dialog's Void lookup and the sales report.
bool paidByCard(const QString& cardType, const QString& cardAmount);
// The same rule as an SQL condition on a row of tblDy_Order, for a query
// that asks it of each ticket.
QString paidByCardCondition();

// The first header whose Inv is the number; nothing when none is.
std::optional<StoredHeader> storedHeader(db::Database& tickets, const QString& number);
// The lines stored under the number, in the order stored: quantity, item
// text and price (a Null reads as the empty text), no routing code.
std::vector<GridLine> storedLines(db::Database& tickets, const QString& number);
// The headers and lines stored under the number, every field as stored.
TicketSnapshot ticketSnapshot(db::Database& tickets, const QString& number);

// A stored ticket that was paid (its Receive is not "0", or a card type or
// amount is stored) as it was paid: what the received box showed (the card
// type tagged "Card" for a card, "VISA Return" for a refund; otherwise
// Receive as stored, the cash handed over), and the tender as its header
// holds it, from which its change and receipt lines come again: the cash
// (Receive) or the card and what it was charged (below zero a refund,
// whose amounts are stored below zero), the coupon, gift card and tip.
// `taken` is nothing when a stored amount does not read as one. Nothing for
// a ticket not paid.
struct StoredTender {
  QString text, tag;
  std::optional<TenderResult> taken;
};
std::optional<StoredTender> storedTender(const StoredHeader& header);

// The second tax of a stored ticket, which is not stored: what its Total
// leaves beside its SubTotal and its Tax (the first tax), "#,##0.00";
// nothing when one of them is no amount.
std::optional<QString> storedSecondTax(const StoredHeader& header);

// One line taken off a stored ticket, as the removal dialog took it: the
// order type, the clerk who removed it, the line's item and price, why, the
// manager who approved, and when.
struct RemovalLogEntry {
  QString type, waiter, item, price, reason, manager;
  QDateTime when;
};
// Appends one row of tblRemv per entry, in one write transaction on
// `removals` (an empty text leaves its field Null); throws db::Error after
// rolling back. A trial (commit false) writes the rows and rolls them back:
// it tells whether they could be stored.
void appendRemovals(db::Database& removals, const std::vector<RemovalLogEntry>& entries, bool commit = true);

// The lines the favourites tally counts, so that each sale counts once: every
// item line but those the recall put on the window (counted when the ticket
// was first stored). A "+" sub-line (an add-on, a percent off) is no dish,
// and a training ticket or a refund counts nothing.
std::vector<GridLine> talliedLines(const TicketToStore& ticket);

// Counts the lines in tbFav in one write transaction on `favourites`,
// reading each count from the file: a text gains the leading number of its
// line's quantity ("3" adds 3, "1/2" 1, "+" and "" nothing), a new one
// starting from nothing, an existing one from its count. Returns the last
// count written (empty when there was no line). Throws db::Error after
// rolling back.
QString tallyFavourites(db::Database& favourites, const std::vector<GridLine>& lines);

}  // namespace sales
