// The main window's menus open the windows of the subsystems as its child
// windows: the store settings, the sales report, the menu editor and the
// customer list.
#include <QAction>
#include <QStringList>

#include "app/Lunessa.h"
#include "platform/forms/screen.h"
#include "reports/frmRepCustmr.h"
#include "reports/frmRepDy.h"
#include "reports/frmSetMenu.h"
#include "shell/categoryfaces.h"
#include "shell/frmInfor.h"
#include "tests/reports/report_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace {

using reports::RepCustmr;
using reports::RepDy;
using reports::SetMenu;
using shell::Infor;

// ---- Settings > Information

class StoreSettings : public ShellFixture {};

TEST_F(StoreSettings, ANewDataRootShowsTheFirstInstallSettings) {
  app::MainWindow().Show();
  app::MainWindow().mmInfor.action()->trigger();
  ASSERT_TRUE(Infor().IsLoaded());
  EXPECT_TRUE(Infor().Visible());
  EXPECT_EQ(Infor().Top(), qRound(forms::placedTop(Infor().Height(), 20)));
  EXPECT_EQ(Infor().Left(), qRound(forms::centredLeft(Infor().Width())));
  EXPECT_EQ(Infor().BackColor(), forms::RGB(192, 255, 192));

  EXPECT_EQ(Infor().txtL1.Text(), "Company Name");
  EXPECT_EQ(Infor().txtL2.Text(), "Tel: ");
  EXPECT_EQ(Infor().txtL3.Text(), "Fax: ");
  for (forms::TextBox* note : {&Infor().txtNotes, &Infor().txtENotes1, &Infor().txtENotes2,
                               &Infor().txtENotes3, &Infor().txtENotes4, &Infor().txtENotes5})
    EXPECT_EQ(note->Text(), "Ending Notes") << note->Name().toStdString();
  EXPECT_EQ(Infor().txtTOTax1.Text(), "0.075");
  EXPECT_TRUE(Infor().txtTOTax1.Enabled());
  EXPECT_FALSE(Infor().txtTOTax2.Visible());  // no country yet
  EXPECT_EQ(Infor().lblFreeSf.Caption(), "Auto");
  EXPECT_EQ(Infor().cmdFreeSf.Caption(), "Auto");
  EXPECT_EQ(Infor().lblSetP.Caption(), "-");
  EXPECT_EQ(Infor().lblMainMu.Caption(), "2.Custom");
  EXPECT_EQ(Infor().cmdMainMu.Caption(), "2.Custom");
  const QStringList faces = {"Haircut", "Color", "Highlights", "Perm",   "Styling", "Treatment", "Kids",
                             "Men",     "Nails", "Waxing",     "Makeup", "Bridal",  "Products",  "Packages"};
  for (int slot = 0; slot < shell::kCategorySlots; ++slot) {
    EXPECT_EQ(Infor().faceButton(slot).Caption(), faces[slot]);
    EXPECT_EQ(Infor().faceButton(slot).Picture(), "");
  }
  for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(Infor().routingCombo(slot).Text(), "-");
  EXPECT_EQ(Infor().routingCombo(2).ListCount(), 4);  // "A", "B", "S", "-"
  EXPECT_EQ(Infor().cmbCountry.List(4), "Korean");
  // The second language is off until the salon turns it on.
  EXPECT_EQ(Infor().chkEtoC.Value(), 1);
  EXPECT_EQ(Infor().cmdEtoC.Caption(), QStringLiteral("中英"));
  EXPECT_FALSE(Infor().cmdEtoC.Enabled());
  EXPECT_TRUE(messages_->shown().empty());

  // A second choice only brings it forward: run-time values stay.
  Infor().setTag("still loaded");
  app::MainWindow().mmInfor.action()->trigger();
  EXPECT_EQ(Infor().Tag(), "still loaded");
}

// ---- Reports > Sales Report

class SalesReport : public ReportFixture {};

TEST_F(SalesReport, TheMenuOpensItAsAChildOfTheMainWindow) {
  app::MainWindow().Show();
  ASSERT_TRUE(app::MainWindow().mmSalesRep.Enabled());
  app::MainWindow().mmSalesRep.action()->trigger();
  EXPECT_TRUE(RepDy().IsLoaded());
  EXPECT_TRUE(RepDy().MDIChild());
}

// ---- Settings > Menus and Reports > Customer List

class MenuEditor : public ReportFixture {};

TEST_F(MenuEditor, TheSettingsMenuOpensIt) {
  app::MainWindow().Show();
  ASSERT_TRUE(app::MainWindow().mmMenus.Enabled());
  app::MainWindow().mmMenus.action()->trigger();
  EXPECT_TRUE(SetMenu().IsLoaded());
  app::MainWindow().mmCustmrList.action()->trigger();
  EXPECT_TRUE(RepCustmr().IsLoaded());
}

}  // namespace
