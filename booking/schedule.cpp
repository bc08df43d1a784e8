#include "booking/schedule.h"

#include "platform/convert/datetext.h"

namespace booking {

namespace {

const QString kDayField = QStringLiteral("szDate_da");
const QString kNameField = QStringLiteral("szName_na");

// The day and the name are compared by the file (the day as a plain prefix,
// no pattern characters); the name is compared once more below, since the
// file may compare it without regard to case.
const QString kDayAndName = QStringLiteral("InStr(szDate_da, ?) = 1 AND szName_na = ?");

}  // namespace

bool findDayRow(db::Recordset& rs, const QDate& day, const QString& name) {
  const db::Params params{rt::IsoDate(day), name};
  for (rs.findFirst(kDayAndName, params); !rs.noMatch(); rs.findNext(kDayAndName, params)) {
    const QVariant stored = rs.field(kNameField);
    if (!stored.isNull() && stored.toString() == name) return true;
  }
  return false;
}

QString slotTime(int slot) {
  const int minutes = 9 * 60 + 30 * slot;
  const int hour = minutes / 60;
  const int hour12 = hour > 12 ? hour - 12 : hour;
  return QStringLiteral("%1:%2 %3")
      .arg(hour12)
      .arg(minutes % 60, 2, 10, QLatin1Char('0'))
      .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

namespace {

// The slots of the current row; a slot without a value reads as empty.
SlotTexts slotsOfRow(const db::Recordset& rs) {
  SlotTexts texts;
  for (int i = 0; i < kSlotCount; ++i) texts[i] = rs.field(QString::fromLatin1(kSlotFields[i])).toString();
  return texts;
}

}  // namespace

SlotTexts readDaySchedule(db::Recordset& rs, const QDate& day, const QString& name) {
  if (!findDayRow(rs, day, name)) return SlotTexts();
  return slotsOfRow(rs);
}

StoredSchedule storeDaySchedule(db::Recordset& rs, const QDate& day, const QString& name,
                                const SlotTexts& read, const SlotTexts& texts) {
  // The write lock first, then the rows read again: what is compared below
  // is what this save writes over, with no other station's save in between.
  db::Transaction transaction = rs.database().transaction();
  rs.requery();
  const bool found = findDayRow(rs, day, name);
  const SlotTexts stored = found ? slotsOfRow(rs) : SlotTexts();

  StoredSchedule result;
  std::vector<int> changed;
  for (int i = 0; i < kSlotCount; ++i) {
    if (texts[i] == read[i] || texts[i] == stored[i]) continue;
    if (stored[i] == read[i])
      changed.push_back(i);
    else
      result.conflicts.push_back(SlotConflict{i, stored[i], texts[i]});
  }

  if (found) {
    rs.edit();
    // An emptied box is stored as an empty text, not as no value.
    for (int i : changed)
      rs.setField(QString::fromLatin1(kSlotFields[i]), texts[i].isNull() ? QStringLiteral("") : texts[i]);
  } else {
    rs.addNew();
    rs.setField(kNameField, name.isNull() ? QStringLiteral("") : name);
    rs.setField(kDayField, rt::IsoDate(day));
    for (int i : changed)
      if (!texts[i].isEmpty()) rs.setField(QString::fromLatin1(kSlotFields[i]), texts[i]);
  }
  try {
    rs.update();
  } catch (...) {
    rs.cancelUpdate();
    throw;
  }
  result.texts = slotsOfRow(rs);
  transaction.commit();
  return result;
}

QString describeConflicts(const std::vector<SlotConflict>& conflicts) {
  QString text = QStringLiteral(
      "Another station changed these slots since this schedule was shown; they keep what it saved:");
  for (const SlotConflict& c : conflicts) {
    text += QLatin1Char('\n') + slotTime(c.slot) + QStringLiteral(": ");
    text += c.stored.isEmpty() ? QStringLiteral("now empty") : QStringLiteral("\"%1\"").arg(c.stored);
    text += c.typed.isEmpty() ? QStringLiteral("; emptying it here was not saved.")
                              : QStringLiteral("; \"%1\" typed here was not saved.").arg(c.typed);
  }
  return text + QStringLiteral("\n\nThe schedule now shows what is stored.");
}

}  // namespace booking
