#include "sales/tenderresult.h"

#include "platform/convert/format.h"

namespace sales {

rt::Currency owedFor(const TenderResult& t, rt::Currency shownTotal) {
  return t.refund ? rt::Currency() - shownTotal : shownTotal;
}

rt::Currency handedOver(const TenderResult& t) {
  return t.cash + t.coupon + t.gift + t.card;
}

rt::Currency changeOf(const TenderResult& t, rt::Currency due) {
  return handedOver(t) - (due + t.tip);
}

QString receivedText(const TenderResult& t) {
  if (!t.byCard) return rt::Format(t.cash, QStringLiteral("#,##0.00"));
  return t.refund ? (t.cardType + QStringLiteral(" Return")).trimmed() : t.cardType;
}

bool tenderOpensDrawer(const TenderResult& t, rt::Currency due) {
  const rt::Currency change = changeOf(t, due);
  if (change < rt::Currency()) return false;
  return t.cash > rt::Currency() || change > rt::Currency();
}

PaidTotalChange changePaidTotal(const TenderResult& paid, rt::Currency paidTotal, rt::Currency newTotal) {
  const auto kept = [&paid](rt::Currency total) { return paid.cash - changeOf(paid, total); };
  PaidTotalChange c;
  c.kept = kept(paidTotal);
  c.back = paidTotal - newTotal;
  if (c.back < rt::Currency())
    c.refused = PaidTotalChange::Refused::MoreOwed;
  else if (c.back > rt::Currency() && kept(newTotal) < rt::Currency())
    c.refused = PaidTotalChange::Refused::NotInCash;
  return c;
}

}  // namespace sales
