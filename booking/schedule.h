// The appointment book's records: one row of tblSalonReserv (SalonReserv.mdb)
// per day and stylist, holding 22 free-text half-hour slots.
//
// szDate_da holds the day as ISO text ("2026-12-08"), szName_na the stylist's
// first name as the stylist box showed it. No row is ever deleted: once a day
// and stylist has a row, every later save writes into that row.
//
// Two stations may have the same day and stylist open. A save therefore
// writes only the slots its window changed since it read them, and never a
// slot the other station changed in the meantime: that one keeps what the
// other station stored, and the save says so.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "platform/db/recordset.h"

namespace booking {

constexpr int kSlotCount = 22;

// The slot boxes Text1 to Text22, in this order, by the field each is stored
// in: the slot's start on the 12-hour clock without colon or AM/PM, from 9:00
// in the morning ("900") to 7:30 in the evening ("730").
inline constexpr std::array<const char*, kSlotCount> kSlotFields = {
    "900", "930", "1000", "1030", "1100", "1130", "1200", "1230", "100", "130", "200",
    "230", "300", "330",  "400",  "430",  "500",  "530",  "600",  "630", "700", "730"};

// The texts of the slots, in the order of kSlotFields.
using SlotTexts = std::array<QString, kSlotCount>;

// The start of a slot (0 is Text1) as the clerk reads it: "9:00 AM" to
// "7:30 PM".
QString slotTime(int slot);

// The record source of the book's data control.
inline const char* const kScheduleQuery = "SELECT * FROM tblSalonReserv ORDER BY szDate_da ASC";

// Finds the row of a day and stylist among the rows of `rs`, in their order:
// the first whose szDate_da begins with the day's ISO text and whose
// szName_na equals `name` exactly, letter case counting (a row without a
// name matches no name). The row found becomes current. False when none.
bool findDayRow(db::Recordset& rs, const QDate& day, const QString& name);

// The stored slots of the day and stylist; a slot without a value, like a
// day without a row, reads as an empty text.
SlotTexts readDaySchedule(db::Recordset& rs, const QDate& day, const QString& name);

// A slot the window changed that another station had changed since the
// window read it: `stored` is what that station stored (and the slot keeps),
// `typed` what the window held and did not store.
struct SlotConflict {
  int slot;
  QString stored;
  QString typed;
};

struct StoredSchedule {
  SlotTexts texts;                      // the day's slots as stored after the save
  std::vector<SlotConflict> conflicts;  // in slot order; empty when every change was stored
};

// Stores the slots of `texts` that differ from `read` (what the window read
// of the day and stylist) as the schedule of the day and stylist, in one
// write transaction: the row is looked up and compared under the write lock,
// so a station saving at the same moment is either wholly before or wholly
// after. A slot the window did not change keeps what is stored. A changed
// slot is written only while it still holds what was read; one that another
// station changed meanwhile keeps that station's text and is returned as a
// conflict (one both changed to the same text is no conflict). On a row that
// is there, an emptied slot is stored as an empty text. A new row carries the
// day, the name and the changed slots; the others stay without a value.
// Throws db::Error when the row cannot be stored (nothing is stored).
StoredSchedule storeDaySchedule(db::Recordset& rs, const QDate& day, const QString& name,
                                const SlotTexts& read, const SlotTexts& texts);

// What the clerk is told of the slots a save left as another station stored
// them: each slot's time, the other station's text and what was not stored.
QString describeConflicts(const std::vector<SlotConflict>& conflicts);

}  // namespace booking
