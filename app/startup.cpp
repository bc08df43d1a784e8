#include "app/startup.h"

#include <QString>
#include <QStringList>

#include "data/install.h"
#include "platform/files/paths.h"
#include "platform/forms/msgbox.h"

namespace app {

namespace {

// The install folder of the run's root: a new root gets it with every file.
// In a root that has it, a missing file is named in *notice, and so is one
// made anew, empty; the program still starts, and each window that needs a
// file that is still missing names it. Returns what keeps the program from
// starting.
QStringList installDataFolder(QString* notice) {
  const QString installDir = QString::fromStdString(files::installDir());
  const data::InstallReport install = data::installDataRoot(installDir);
  *notice = data::installNotice(install, installDir);
  return install.errors;
}

// Card answers that came after their wait had ended, at a time-out or in a
// run that ended while it waited, are shown once, each with its result: an
// approval nobody saw would be charged again.
void TellLateCardAnswers(const QString& transactionFolder) {
  const QString told = data::setAsideLateAnswers(transactionFolder);
  if (!told.isEmpty()) forms::MsgBox(told, forms::vbExclamation);
}

}  // namespace

bool PrepareDataRoot() {
  QString notice;
  const QStringList problems = installDataFolder(&notice);
  if (!problems.isEmpty()) {
    forms::MsgBox(problems.join(QLatin1Char('\n')), forms::vbCritical);
    return false;
  }
  if (!notice.isEmpty()) forms::MsgBox(notice, forms::vbExclamation);

  // The card program's folder serves card transactions alone: without it the
  // program starts all the same, told once here, and the tender dialog names
  // it again when a card is tried. Nothing can have been left in it then.
  const QString transactionFolder = QString::fromLatin1(data::kTransactionFolder);
  const data::InstallReport cardFolder = data::createTransactionFolder(transactionFolder);
  if (!cardFolder.ok) {
    forms::MsgBox(
        cardFolder.errors.join(QLatin1Char('\n')) +
            QStringLiteral("\n\nUntil it can be created, no card transaction can be run; everything "
                           "else works as usual."),
        forms::vbExclamation);
    return true;
  }
  // A card request left by a run that ended while it waited for the card
  // program holds card data, and a card program started later would charge
  // it. One that cannot be removed is told; the program still starts.
  const QStringList leftovers = data::removeLeftoverRequests(transactionFolder);
  if (!leftovers.isEmpty()) forms::MsgBox(leftovers.join(QLatin1Char('\n')), forms::vbExclamation);
  TellLateCardAnswers(transactionFolder);
  return true;
}

}  // namespace app
