// What the appointment book's tests share: a data root whose staff the book
// lists (two share a first name, two have none), the book opened in the frame
// as the launcher's button opens it, and the user's moves on the book.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

#include "booking/frmReservation.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "tests/db/testdb.h"
#include "tests/forms/drive.h"
#include "tests/shell/shell_fixture.h"

inline QString installFile(const char* name) {
  return QString::fromStdString(files::installDir()) + QString::fromLatin1(name);
}
inline QString bookFile() {
  return installFile("SalonReserv.mdb");
}

class BookFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The staff in the order of entry; the list shows them by sign-in code.
    // Two share a first name, two have none.
    auto staff = db::Database::open(installFile("Infor.mdb"));
    staff->execute(QStringLiteral("DELETE FROM tbEmplo"));
    const std::vector<std::pair<const char*, QVariant>> members = {
        {"60", QStringLiteral("O'Neil")}, {"30", QStringLiteral("Ann")}, {"50", QStringLiteral("")},
        {"10", QStringLiteral("Bea")},    {"40", QStringLiteral("Ann")}, {"20", QVariant()}};
    for (const auto& [code, name] : members) {
      staff->execute(QStringLiteral("INSERT INTO tbEmplo (szID_no, sFirst_nm) VALUES (?, ?)"),
                     {QString::fromLatin1(code), name});
    }
  }

 public:
  // A row of the book as another station stored it.
  static void storedRow(const QString& day, const QString& name, const QString& slot900) {
    db::Database::open(bookFile())
        ->execute(QStringLiteral("INSERT INTO tblSalonReserv (szDate_da, szName_na, [900]) VALUES (?, ?, ?)"),
                  {day, name, slot900});
  }
  // One value of the book, "<null>" for a field without a value.
  static std::string stored(const std::string& sql) {
    return dbtest::peek(bookFile(), sql.c_str()).toStdString();
  }
  static std::string rowCount() { return stored("SELECT count(*) FROM tblSalonReserv"); }

  static void press(forms::CommandButton& button) {
    ASSERT_TRUE(button.Visible() && button.Enabled()) << button.Name().toStdString();
    qobject_cast<QAbstractButton*>(button.widget())->click();
  }
  // Opens the book in the frame, as the launcher's button does.
  static void openBook() {
    testFrame().Show();
    booking::Reservation().Show();
  }
  // The book's own connection waits only briefly for another station's
  // lock, so that each read or save that fails on it fails soon.
  static void openBookWaitingBriefly() {
    db::setBusyTimeout(200);
    openBook();
    db::setBusyTimeout(5000);
  }
  // Turns the calendar's page to the day's month, as the month selector
  // does, and clicks the day.
  static void pickDay(const QDate& day) {
    drive::widgetOf(booking::Reservation().Calendar1)->setCurrentPage(day.year(), day.month());
    drive::clickDay(booking::Reservation().Calendar1, day);
  }
  static void pickStylist(const QString& name) {
    const forms::ComboBox& list = booking::Reservation().cmbID;
    for (int i = 0; i < list.ListCount(); ++i) {
      if (list.List(i) == name) return drive::chooseFromList(list, i);
    }
    FAIL() << "not listed: " << name.toStdString();
  }
  // Types over what the box holds.
  static void type(forms::Control& box, const QString& text) {
    QWidget* w = box.widget();
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << box.Name().toStdString();
    edit->selectAll();
    edit->insert(text);
  }
  static forms::TextBox& slot(int n) { return *booking::Reservation().slotBoxes()[n - 1]; }
  static std::string shown(const forms::Control& c) { return c.Text().toStdString(); }

  // Puts the keyboard focus into the stylist box; the focus moves only in
  // the active window.
  static void focusNameBox() {
    QWidget* window = booking::Reservation().cmbID.widget()->window();
    window->activateWindow();
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    booking::Reservation().cmbID.SetFocus();
    ASSERT_TRUE(booking::Reservation().cmbID.widget()->hasFocus());
  }
  // Tab pressed in the box that has the focus.
  static void pressTab() {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  }
  // Types a name over the stylist shown, the focus in the box, as the clerk
  // does before leaving it.
  static void typeName(const QString& name) {
    focusNameBox();
    type(booking::Reservation().cmbID, name);
  }
};
