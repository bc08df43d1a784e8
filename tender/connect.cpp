#include "tender/connect.h"

#include "sales/frmSales.h"
#include "shell/frmTakeOutPW.h"
#include "tender/frmRemoving.h"
#include "tender/frmTender.h"

namespace tender {

void ConnectDialogs() {
  shell::setRemovalManagerBox([]() -> forms::Control& { return Removing().txtManager; });
  sales::setTenderDialog([] { Tender().Show(forms::vbModal); });
  sales::setRemovalDialog([] {
    frmRemoving& d = Removing();
    return sales::RemovalDialog{&d,
                                &d.txtItem,
                                &d.txtPrice,
                                &d.txtType,
                                &d.txtWaiter,
                                [&d] { return d.Removal(); },
                                &d.txtManager,
                                [](const std::vector<sales::RemovalLogEntry>& removals, bool commit) {
                                  return logRemovals(removals, commit);
                                }};
  });
}

}  // namespace tender
