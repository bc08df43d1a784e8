#include "shell/frmReset.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/paths.h"
#include "platform/forms/msgbox.h"
#include "shell/appinfo.h"
#include "shell/dataopen.h"
#include "shell/frmMsgbox.h"
#include "shell/placement.h"
#include "shell/steps.h"

namespace shell {

namespace {

const QString kLive = QStringLiteral("Check Book");
const QString kTraining = QStringLiteral("Training Check Book");

}  // namespace

frmReset::frmReset() : Form("frmReset") {
  setMDIChild(true);
  setBorderStyle(3);
  setCaption(QStringLiteral("Check Book"));
  setWidth(px(420));
  setHeight(px(380));

  Label1.setCaption(QStringLiteral("Using"));
  Label1.Move(px(20), px(22), px(60), px(20));
  txtDisplay.Move(px(84), px(18), px(220), px(26));
  txtDisplay.setLocked(true);
  txtDisplay.setFont(QStringLiteral("MS Sans Serif"), 9.75, true);

  imgChk.setPicture(QStringLiteral(":/pictures/checkbook.png"));
  imgChk.Move(px(20), px(64), px(96), px(64));
  lblBusiness.setCaption(QStringLiteral("Business Use."));
  lblBusiness.Move(px(128), px(88), px(150), px(20));
  imgWchk.setPicture(QStringLiteral(":/pictures/tick.png"));
  imgWchk.Move(px(296), px(72), px(48), px(48));

  imgTrain.setPicture(QStringLiteral(":/pictures/training.png"));
  imgTrain.Move(px(20), px(144), px(96), px(64));
  lblTraining.setCaption(QStringLiteral("Training Use Only"));
  lblTraining.Move(px(128), px(168), px(150), px(20));
  imgWtrain.setPicture(QStringLiteral(":/pictures/tick.png"));
  imgWtrain.Move(px(296), px(152), px(48), px(48));
  for (forms::Label* caption : {&Label1, &lblBusiness, &lblTraining}) caption->setFontBold(true);

  lblUnreadable.Move(px(20), px(216), px(380), px(80));
  lblUnreadable.setWordWrap(true);
  lblUnreadable.setForeColor(forms::vbRed);
  lblUnreadable.setFontBold(true);

  cmdReset.setCaption(QStringLiteral("Fresh"));
  cmdReset.Move(px(20), px(312), px(120), px(48));
  cmdClose.setCaption(QStringLiteral("Close"));
  cmdClose.Move(px(280), px(312), px(120), px(48));

  // Until the row is read no mode is known: neither is ticked, and "Fresh"
  // is not offered.
  imgWchk.setVisible(false);
  imgWtrain.setVisible(false);
  cmdReset.setVisible(false);
  lblUnreadable.setVisible(false);

  txtDisplay.setDataSource(datChkBook);
  txtDisplay.setDataField(QStringLiteral("Reset_txt"));
  datChkBook.setConnect(QStringLiteral("Access 2000;"));
  datChkBook.setRecordSource(QStringLiteral("tbReset"));

  imgChk.onClick = [this] { imgChk_Click(); };
  imgTrain.onClick = [this] { imgTrain_Click(); };
  txtDisplay.onChange = [this] { txtDisplay_Change(); };
  cmdReset.onClick = [this] { cmdReset_Click(); };
  cmdClose.onClick = [this] { cmdClose_Click(); };
}

void frmReset::Form_Load() {
  setBackColor(kSettingsGreen);
  Place(4);
  datChkBook.setDatabaseName(kInstallFolder + QStringLiteral("Duzo98HS.mdb"));

  loadFailure_.reset();
  rowMissing_ = false;
  DataOpener opener;
  if (opener.open({&datChkBook})) {
    // A table without its row holds no mode, as a damaged value is none: no
    // row is made here, so that no station sells in a mode its owner did
    // not pick. A pick of the owner's makes the row when it is stored.
    loadFailure_ = missingField(datChkBook, QStringLiteral("tbReset"), {QStringLiteral("Reset_txt")});
    if (!loadFailure_) runStep([this] { rowMissing_ = !datChkBook.Recordset().hasCurrentRow(); });
  } else {
    loadFailure_ = opener.problems().join(QLatin1Char('\n'));
  }
  ShowMode();
  // Told by this window, or by the window whose opening loaded it.
  if (loadFailure_) opener.add(datChkBook.DatabaseName(), *loadFailure_);
  if (!quietLoad_) opener.report();
}

std::optional<QString> frmReset::settingsFailure() {
  loadQuietly(*this, quietLoad_);
  return ModeFailure();
}

std::optional<QString> frmReset::ModeFailure() {
  if (loadFailure_) return loadFailure_;
  if (rowMissing_) return missingCheckBookRow();
  return checkBookModeProblem(txtDisplay.Text());
}

void frmReset::imgChk_Click() {
  rowMissing_ = false;
  txtDisplay.setText(kLive);
  ShowMode();
}

void frmReset::imgTrain_Click() {
  rowMissing_ = false;
  txtDisplay.setText(kTraining);
  ShowMode();
}

void frmReset::txtDisplay_Change() {
  ShowMode();
}

// A mode is ticked only when it is one of the two this window writes; any
// other text, and a file, table or row that could not be read, ticks neither
// and shows the reason every reader is told.
void frmReset::ShowMode() {
  const std::optional<QString> unreadable = ModeFailure();
  const bool live = !unreadable && isLiveCheckBook(txtDisplay.Text());
  imgWchk.setVisible(live);
  imgWtrain.setVisible(!unreadable && !live);
  cmdReset.setVisible(live);
  lblUnreadable.setCaption(unreadable.value_or(QString()));
  lblUnreadable.setVisible(unreadable.has_value());
}

// Empties the training tickets: the install folder's empty template is copied
// over the install folder's TOrdr.mdb (also in "File Sharing" mode; the
// shared files and Ordr.mdb are never touched). The copy goes through the
// database layer, so a window that holds the training file open reads the
// empty file afterwards.
void frmReset::cmdReset_Click() {
  ShowPrompt(QStringLiteral("4"));
  const QString answer = cmdReset.Tag();
  cmdReset.setTag(QString());
  if (answer != QLatin1String("Yes")) return;

  const QString templateFile = kInstallFolder + QStringLiteral("BpOrdr.mdb");
  if (!files::fileExists(files::localPath(templateFile.toStdString()))) {
    forms::MsgBox(QStringLiteral("BPORDR File Missing, Training Invoices can not be delete."));
    return;
  }
  try {
    db::copyDatabase(templateFile, kInstallFolder + QStringLiteral("TOrdr.mdb"));
  } catch (const db::Error& e) {
    // The reason names the file.
    forms::MsgBox(QStringLiteral("The training invoices were not deleted: ") + e.message(),
                  forms::vbExclamation);
  }
}

void frmReset::cmdClose_Click() {
  forms::Unload(*this);
}

frmReset& Reset() {
  return forms::global<frmReset>();
}

QString currentCheckBookMode() {
  return Reset().txtDisplay.Text();
}

std::optional<QString> checkBookModeFailure() {
  return Reset().settingsFailure();
}

}  // namespace shell
