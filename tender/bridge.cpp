#include "tender/bridge.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace tender {

namespace {

BridgeFactory& installedFactory() {
  static BridgeFactory factory;
  return factory;
}

// Every bridge holder alive: the application's last step releases their
// objects, so no bridge object outlives the application object.
std::vector<BridgeObject*>& holders() {
  static std::vector<BridgeObject*> all;
  return all;
}

void releaseAllBridges() {
  for (BridgeObject* holder : std::vector<BridgeObject*>(holders())) holder->release();
}

// A new string for the bridge, copied straight from the text's characters
// (no copy in between is left behind); a text that cannot be allocated is
// not sent as an empty one.
BSTR bridgeText(const QString& text) {
  BSTR b = SysAllocStringLen(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<std::uint32_t>(text.size()));
  if (b == nullptr) throw std::bad_alloc();
  return b;
}

QString fromBridge(const com::Bstr& b) {
  return QString::fromStdString(b.utf8());
}

}  // namespace

BridgeFactory setBridgeFactory(BridgeFactory factory) {
  return std::exchange(installedFactory(), std::move(factory));
}

HRESULT CreateBridge(IVantixTransaction** object) {
  *object = nullptr;
  if (installedFactory()) return installedFactory()(object);
  void* created = nullptr;
  const HRESULT hr = CoCreateInstance(CLSID_VantixTransaction, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IVantixTransaction, &created);
  if (SUCCEEDED(hr)) *object = static_cast<IVantixTransaction*>(created);
  return hr;
}

QString bridgeCreationFailure(HRESULT hr) {
  if (hr == REGDB_E_CLASSNOTREG)
    return QStringLiteral("The payment bridge VXTransaction is not registered on this station.");
  return QStringLiteral("The payment bridge VXTransaction cannot be loaded.");
}

CardAnswer callBridge(IVantixTransaction& bridge, std::int32_t hHandle, const QString& folder,
                      const CardRequest& request) {
  const com::Bstr TranFolder(bridgeText(folder));
  const com::Bstr TranCaption(bridgeText(QString::fromLatin1(cardKindParts(request.kind).caption)));
  const com::Bstr Clerk(bridgeText(request.clerk));
  const com::Bstr Receipt(bridgeText(request.receipt));
  const com::Bstr CC(bridgeText(request.cardNumber));
  const com::Bstr Exp(bridgeText(request.expiry));
  const com::Bstr Swipe(bridgeText(request.swipe));
  const com::Bstr Amount(bridgeText(request.amount));
  const com::Bstr Approval(bridgeText(request.approval));
  const com::Bstr Zip(bridgeText(request.zip));
  const com::Bstr Address(bridgeText(request.address));
  const com::Bstr CV(bridgeText(request.cvv2));
  com::Bstr errorMsg, approvalCode, avsResult, cvv2Result;
  VARIANT_BOOL TranResult = VARIANT_FALSE;

  // Each method takes the parameters its kind sends and returns its own
  // outputs; the request already holds nothing else.
  CardAnswer answer;
  com::ClearErrorInfo();
  switch (request.kind) {
    case CardKind::Purchase:
    case CardKind::PreAuth: {
      // Purchase and pre-authorisation take the same parameters.
      const auto method = request.kind == CardKind::Purchase ? &IVantixTransaction::CCPurchase
                                                             : &IVantixTransaction::CCPreAuth;
      answer.hr = (bridge.*method)(hHandle, TranFolder.get(), TranCaption.get(), Clerk.get(), Receipt.get(),
                                   CC.get(), Exp.get(), Swipe.get(), Amount.get(), Zip.get(), Address.get(),
                                   CV.get(), errorMsg.out(), approvalCode.out(), avsResult.out(),
                                   cvv2Result.out(), &TranResult);
      break;
    }
    case CardKind::Return:
      answer.hr = bridge.CCReturn(hHandle, TranFolder.get(), TranCaption.get(), Clerk.get(), Receipt.get(),
                                  CC.get(), Exp.get(), Swipe.get(), Amount.get(), errorMsg.out(),
                                  approvalCode.out(), &TranResult);
      break;
    case CardKind::Force:
      answer.hr = bridge.CCForce(hHandle, TranFolder.get(), TranCaption.get(), Clerk.get(), Receipt.get(),
                                 CC.get(), Exp.get(), Swipe.get(), Amount.get(), Approval.get(), Zip.get(),
                                 Address.get(), errorMsg.out(), avsResult.out(), &TranResult);
      break;
  }
  if (FAILED(answer.hr)) {
    com::ErrorInfo info;
    answer.failure = com::GetErrorInfo(&info) && !info.description.empty()
                         ? QString::fromStdString(info.description)
                         : QStringLiteral("Error %1 in the payment bridge")
                               .arg(static_cast<std::uint32_t>(answer.hr), 8, 16, QLatin1Char('0'));
    return answer;
  }
  answer.approved = TranResult != VARIANT_FALSE;
  answer.errorMsg = fromBridge(errorMsg);
  answer.approvalCode = fromBridge(approvalCode);
  answer.avs = fromBridge(avsResult);
  answer.cvv2 = fromBridge(cvv2Result);
  return answer;
}

BridgeObject::BridgeObject() {
  static const bool registered = [] {
    qAddPostRoutine(releaseAllBridges);
    return true;
  }();
  (void)registered;
  holders().push_back(this);
}

BridgeObject::~BridgeObject() {
  release();
  holders().erase(std::remove(holders().begin(), holders().end(), this), holders().end());
}

void BridgeObject::adopt(IVantixTransaction* object) {
  release();
  object_ = object;
}

void BridgeObject::release() {
  if (object_ == nullptr) return;
  IVantixTransaction* object = std::exchange(object_, nullptr);
  object->Release();
}

}  // namespace tender
