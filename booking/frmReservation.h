// The appointment book: a month calendar, the stylist list and the 22
// half-hour slots of the picked day and stylist, from 9:00 to 19:30.
//
// The window's state lives in its controls: the hidden txtdate holds the day
// on screen (short date), the hidden txtID the stylist last picked, and Save
// shows exactly while the slots hold edits that are not stored. Besides, the
// window remembers the day and stylist whose schedule it loaded last: every
// save stores under those, so the slots are never written into another
// day's or another stylist's row. It also remembers the slots as it read
// them: a save stores only the slots changed since, tells the clerk of any
// that another station changed meanwhile, and then shows the day as stored.
// Whatever puts another day or stylist on screen, or closes the window,
// stores the pending edits under the day and stylist they were written for
// first; a name typed into the stylist box loads its day when the box is
// left, a day is picked or Save is pressed.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "booking/schedule.h"
#include "platform/forms/calendar.h"
#include "platform/forms/controls.h"
#include "platform/forms/data.h"
#include "platform/forms/form.h"

namespace booking {

class frmReservation : public forms::Form {
 public:
  frmReservation();

  // The olive shadows come first so that they lie under the frames.
  forms::Label Label13{this, "Label13"};
  forms::Label Label14{this, "Label14"};

  forms::Frame Frame1{this, "Frame1"};
  forms::Label Label12{this, "Label12"};
  forms::ComboBox cmbID{this, "cmbID"};
  forms::TextBox txtID{this, "txtID"};

  forms::Calendar Calendar1{this, "Calendar1"};
  forms::TextBox txtdate{this, "txtdate"};

  forms::Frame Frame2{this, "Frame2"};
  forms::TextBox Text1{this, "Text1"};
  forms::TextBox Text2{this, "Text2"};
  forms::TextBox Text3{this, "Text3"};
  forms::TextBox Text4{this, "Text4"};
  forms::TextBox Text5{this, "Text5"};
  forms::TextBox Text6{this, "Text6"};
  forms::TextBox Text7{this, "Text7"};
  forms::TextBox Text8{this, "Text8"};
  forms::TextBox Text9{this, "Text9"};
  forms::TextBox Text10{this, "Text10"};
  forms::TextBox Text11{this, "Text11"};
  forms::TextBox Text12{this, "Text12"};
  forms::TextBox Text13{this, "Text13"};
  forms::TextBox Text14{this, "Text14"};
  forms::TextBox Text15{this, "Text15"};
  forms::TextBox Text16{this, "Text16"};
  forms::TextBox Text17{this, "Text17"};
  forms::TextBox Text18{this, "Text18"};
  forms::TextBox Text19{this, "Text19"};
  forms::TextBox Text20{this, "Text20"};
  forms::TextBox Text21{this, "Text21"};
  forms::TextBox Text22{this, "Text22"};
  forms::Label Label1{this, "Label1"};
  forms::Label Label2{this, "Label2"};
  forms::Label Label3{this, "Label3"};
  forms::Label Label4{this, "Label4"};
  forms::Label Label5{this, "Label5"};
  forms::Label Label6{this, "Label6"};
  forms::Label Label7{this, "Label7"};
  forms::Label Label8{this, "Label8"};
  forms::Label Label9{this, "Label9"};
  forms::Label Label10{this, "Label10"};
  forms::Label Label11{this, "Label11"};

  forms::CommandButton cmdClose{this, "cmdClose"};
  forms::CommandButton cmdSave{this, "cmdSave"};
  forms::CommandButton cmdFind{this, "cmdFind"};

  forms::Data datReserv{this, "datReserv"};
  forms::Data datEmploye{this, "datEmploye"};

  // The slot boxes Text1 to Text22 in order (index 0 is Text1).
  const std::array<forms::TextBox*, kSlotCount>& slotBoxes() const { return boxes_; }

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void Calendar1_Click();
  void Calendar1_Change();
  void txtdate_Change();
  void cmbID_Click();
  // Stores pending edits under the day and stylist on screen; when they
  // cannot be stored, or not all of them (another station booked a slot
  // meanwhile), puts the calendar and the combo back on those and returns
  // false.
  bool StorePending();
  void ShowStylist();
  // Loads the day of a name typed into the combo, pending edits stored first.
  void TakeTypedName();
  void txtID_Change();
  // The change step of every slot box, Text1 to Text22 alike.
  void Text_Change();
  void cmdSave_Click();
  void cmdClose_Click();
  void cmdFind_Click();

  void ClearSchedule();
  void LoadDaySchedule();
  // Stores the slots under the day and stylist on screen. A failure is
  // reported and leaves the edits pending; slots another station changed
  // meanwhile are told. True when everything typed was stored.
  bool SaveDaySchedule();
  // The same without the reports: why the slots were not stored, or
  // nothing; the slots left as another station stored them go into
  // `conflicts`. Once stored, the slots show the stored schedule.
  std::optional<QString> StoreSchedule(std::vector<SlotConflict>& conflicts);
  // Puts the stored schedule of the day and stylist on screen, and takes it
  // as what the window read.
  void ShowSlots(const SlotTexts& stored);

  std::array<forms::TextBox*, kSlotCount> boxes_;
  std::array<forms::Label*, kSlotCount / 2> hours_;
  QDate shownDay_;           // the day the last Find loaded
  QString shownName_;        // the stylist the last Find loaded
  SlotTexts shownSlots_;     // the slots of that day and stylist as last read or stored
  QString noDatabase_;       // why the book has no database, when the placement gave none
  bool bookOpened_ = false;  // the book's file opened when the window loaded
  bool shownRead_ = true;    // the last Find read the stored schedule (or there was none to read)
};

frmReservation& Reservation();

}  // namespace booking
