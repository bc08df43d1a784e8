/*
 * Holds the tender dialog's rules that touch no control: reading typed amounts, what is left to
 * pay, which card values each card kind sends, what a card charge or coupon may come to, the
 * keypad buffer, and reading a card number, swipe and expiry. The card road builds a CardRequest
 * from the boxes with cardRequest, then checks it with chargeRefusal and refusedCardText before
 * the bridge is called. cardTypeOf, parseCardSwipe and swipeIsOfCard share track1Of's reading of a
 * swipe, so the number shown and the swipe sent always agree.
 */
#include "tender/rules.h"

#include <utility>

#include "bridge/protocol.h"
#include "platform/convert/error.h"
#include "platform/convert/format.h"
#include "platform/convert/number.h"
#include "shell/settingsrules.h"

namespace tender {

const QString kSwipePrompt = QStringLiteral("-- Swipe Credit Card --");

// Reads the amount at the start of a box and ignores what follows: leading spaces, one minus sign,
// then digits with at most one point. For example "  1,234.50 tip" becomes "1234.50". A value
// TryCCur cannot hold throws Overflow, so callers catch it or leave the amount out of range.
rt::Currency amountOf(const QString& text) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && text.at(i) == QLatin1Char(' ')) ++i;
  QString number;
  if (i < n && text.at(i) == QLatin1Char('-')) {
    number += QLatin1Char('-');
    ++i;
  }
  bool digits = false;
  for (; i < n; ++i) {
    const QChar c = text.at(i);
    if (c.isDigit() && c.unicode() < 128) {
      number += c;
      digits = true;
    } else if (c == QLatin1Char(',') && digits && !number.contains(QLatin1Char('.'))) {
      continue;  // a group separator between digits of the whole part
    } else if (c == QLatin1Char('.') && !number.contains(QLatin1Char('.'))) {
      number += c;
    } else {
      break;
    }
  }
  // Text with no digit, such as "", "-" or "abc", is zero and never throws.
  if (!digits) return rt::Currency();
  const std::optional<rt::Currency> value = rt::TryCCur(number);
  if (!value) throw rt::ConversionError(rt::ConversionError::Overflow);
  return *value;
}

QString plainAmount(rt::Currency amount) {
  return rt::CStr(amount);
}

// A charge must parse as a whole and be above zero, so "0", "-5" and "5 dollars" all give nothing.
std::optional<rt::Currency> chargeableAmount(const QString& text) {
  const std::optional<rt::Currency> amount = rt::TryCCur(text);
  if (!amount || *amount <= rt::Currency()) return std::nullopt;
  return amount;
}

// Adds the tip and takes off the coupon and gift card. For example due 50, tip "5", coupon "10"
// and gift "" give 45. Any box out of range gives nothing instead of throwing.
std::optional<rt::Currency> remainingDue(rt::Currency due, const QString& tips, const QString& coupon,
                                         const QString& gift) {
  try {
    return due + amountOf(tips) - amountOf(coupon) - amountOf(gift);
  } catch (const rt::ConversionError&) {
    return std::nullopt;
  }
}

const CardKindParts& cardKindParts(CardKind kind) {
  //                                      caption      pays   refunds swipe  address cvv2   approvalSent
  static const CardKindParts kPurchase = {"Purchase", true, false, true, true, true, false};
  static const CardKindParts kReturn = {"Return", false, true, true, false, false, false};
  static const CardKindParts kForce = {"Post Auth", true, false, false, true, false, true};
  static const CardKindParts kPreAuth = {"Pre-Auth", false, false, true, true, true, false};
  switch (kind) {
    case CardKind::Purchase:
      return kPurchase;
    case CardKind::Return:
      return kReturn;
    case CardKind::Force:
      return kForce;
    case CardKind::PreAuth:
      return kPreAuth;
  }
  // A kind outside the four named ones gets the purchase's parts.
  return kPurchase;
}

// Blanks every value the kind does not send. The swipe is kept only when the kind swipes and the
// swipe's track-1 number equals the keyed number, so a swipe left over from another card never
// goes out with this number. For example a Return drops zip, address, CVV2 and approval, and a
// Force drops the swipe and CVV2 but keeps the approval.
CardRequest cardRequest(CardKind kind, CardRequest boxes) {
  const CardKindParts& parts = cardKindParts(kind);
  boxes.kind = kind;
  if (!parts.swipe || !swipeIsOfCard(boxes.swipe, boxes.cardNumber)) boxes.swipe = QString();
  if (!parts.address) boxes.zip = boxes.address = QString();
  if (!parts.cvv2) boxes.cvv2 = QString();
  if (!parts.approvalSent) boxes.approval = QString();
  return boxes;
}

std::optional<QString> couponRefusal(rt::Currency due, rt::Currency tip, rt::Currency coupon,
                                     rt::Currency gift) {
  // Equal sums pass. With due 40 and tip 5, a coupon of 30 and a gift card of 15 (45) are taken,
  // and a total of 46 is refused.
  if (coupon + gift <= due + tip) return std::nullopt;
  return QStringLiteral(
             "The coupon and the gift card come to more than the amount due with the tip, %1: key "
             "only what is taken off them.")
      .arg(rt::Format(due + tip, QStringLiteral("#,##0.00")));
}

// A purchase or force must charge exactly what remains, and a return exactly the ticket's total; a
// pre-authorisation takes any amount. withTip only picks the wording.
std::optional<QString> chargeRefusal(CardKind kind, rt::Currency charge, rt::Currency remaining,
                                     rt::Currency ticketTotal, bool withTip) {
  const QString money = QStringLiteral("#,##0.00");
  switch (kind) {
    case CardKind::Purchase:
    case CardKind::Force:
      // Checked first, so a ticket already paid is refused with this text rather than the "more
      // than" one.
      if (remaining <= rt::Currency()) return QStringLiteral("Nothing is left to pay by card.");
      if (charge > remaining)
        return (withTip
                    ? QStringLiteral("The card can not be charged more than the amount due with the tip, %1.")
                    : QStringLiteral("The card can not be charged more than the amount due, %1."))
            .arg(rt::Format(remaining, money));
      if (charge < remaining)
        return QStringLiteral("The card must be charged what is left to pay, %1: %2 would leave %3 unpaid.")
            .arg(rt::Format(remaining, money), rt::Format(charge, money),
                 rt::Format(remaining - charge, money));
      return std::nullopt;
    case CardKind::Return:
      if (charge > ticketTotal)
        return QStringLiteral("A return can not be more than the ticket's total, %1.")
            .arg(rt::Format(ticketTotal, money));
      if (charge < ticketTotal)
        return QStringLiteral("A return gives back the ticket's total, %1: ring up only what is returned.")
            .arg(rt::Format(ticketTotal, money));
      return std::nullopt;
    case CardKind::PreAuth:
      return std::nullopt;
  }
  return std::nullopt;
}

// Refuses a key that would make the buffer longer than kMaxAmountDigits characters; the check
// counts characters, not value.
bool keypadTakes(const QString& buffer, const QString& key) {
  return buffer.size() + key.size() <= kMaxAmountDigits;
}

// Reads the buffer as one integer and shows it with two decimals. An empty buffer, or one
// toLongLong cannot read (too long for qint64), shows zero.
QString keypadAmount(const QString& buffer) {
  bool ok = false;
  const qint64 cents = buffer.isEmpty() ? 0 : buffer.toLongLong(&ok);
  return rt::Format(rt::Currency::fromRaw((ok ? cents : 0) * 100), QStringLiteral("###0.00"));
}

// Goes by the first digit only: "4111…" is VISA, and an empty number or any other first character
// gives an empty type.
QString cardTypeOf(const QString& cardNumber) {
  if (cardNumber.isEmpty()) return QString();
  switch (cardNumber.at(0).unicode()) {
    case '3':
      return QStringLiteral("AMEX");
    case '4':
      return QStringLiteral("VISA");
    case '5':
      return QStringLiteral("Master");
    case '6':
      return QStringLiteral("Discover");
    default:
      return QString();
  }
}

bool holdsTrackText(const QString& text) {
  return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char(';'));
}

// Keeps the text from the first '%' on. A box holding only ';' text gives an empty swipe here,
// even though holdsTrackText accepts it.
QString swipeText(const QString& boxText) {
  const qsizetype start = boxText.indexOf(QLatin1Char('%'));
  return start < 0 ? QString() : boxText.mid(start);
}

namespace {

// Track 1 of a swipe as it is read: the number stands between the format
// code (second character) and the first "^", and the expiry follows the
// second "^". The number is a view into the swipe, not a copy of it.
struct Track1 {
  QStringView number;
  qsizetype expiryAt;
};
// The first '^' must stand at index 2 or later. For "%B123^AB^9901" the number is "123" and the
// expiry starts at "9901". Without a second '^' nothing is read.
std::optional<Track1> track1Of(const QString& swipe) {
  const qsizetype first = swipe.indexOf(QLatin1Char('^'));
  if (first < 2) return std::nullopt;
  const qsizetype second = swipe.indexOf(QLatin1Char('^'), first + 1);
  if (second < 0) return std::nullopt;
  return Track1{QStringView(swipe).mid(2, first - 2), second + 1};
}

}  // namespace

std::optional<SwipedCard> parseCardSwipe(const QString& swipe) {
  const std::optional<Track1> track = track1Of(swipe);
  if (!track) return std::nullopt;
  // Copies the number out of the view, since the view dies with swipe. The expiry is shorter than
  // four characters when the swipe ends early.
  return SwipedCard{track->number.toString(), swipe.mid(track->expiryAt, 4)};
}

bool swipeIsOfCard(const QString& swipe, const QString& cardNumber) {
  const std::optional<Track1> track = track1Of(swipe);
  // An empty card number never matches, even against a swipe with an empty number field.
  return track && !cardNumber.isEmpty() && track->number == cardNumber;
}

bool isCardNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool cardNumberKeyed(const QString& text) {
  // Needs ASCII digits only: at least 15 of them for a number starting with 3, otherwise at least
  // 16. Longer numbers also pass.
  return isCardNumber(text) && text.size() >= (text.startsWith(QLatin1Char('3')) ? 15 : 16);
}

// Swaps the two halves: "0199" becomes "9901".
QString swapExpiry(const QString& expiry) {
  return expiry.mid(2, 2) + expiry.left(2);
}

// Only a four-character box is swapped from MMYY to YYMM; any other length sends no expiry.
QString submitExpiry(const QString& expiryBox) {
  return expiryBox.size() == 4 ? swapExpiry(expiryBox) : QString();
}

// When the error is not a timeout, gives "Fail: " and the message. A timeout names its transaction
// when TimedOutTransaction returns one, otherwise "the transaction".
QString cardFailureText(const QString& errorMsg) {
  const std::optional<std::string> timedOut = vxt::TimedOutTransaction(errorMsg.toStdString());
  if (!timedOut) return QStringLiteral("Fail: ") + errorMsg;
  const QString transaction = timedOut->empty()
                                  ? QStringLiteral("the transaction")
                                  : QStringLiteral("transaction ") + QString::fromStdString(*timedOut);
  return QStringLiteral(
             "Fail: %1\n\nThe card program did not answer %2 in time. The card may still be "
             "approved: look it up in the card program before you charge the card again. An answer "
             "that comes later is shown when the program next starts.")
      .arg(QString::fromLatin1(vxt::kMsgTimeout), transaction);
}

// Returns the first text, in the order given, that holds a character shell::uncarriedCharacter
// flags; later texts are not looked at. The clerk's name and the swipe get their own remedies, and
// any other box is named by its caption.
std::optional<CardTextRefusal> refusedCardText(const std::vector<SentText>& texts) {
  for (const SentText& sent : texts) {
    const std::optional<QString> character = shell::uncarriedCharacter(sent.text);
    if (!character) continue;
    QString what;
    QString remedy = QStringLiteral("Please correct it.");
    if (sent.box == CardText::Clerk) {
      what = QStringLiteral("The stylist's name ") + sent.text;
      remedy = QStringLiteral("Please correct the name in Employees.");
    } else if (sent.box == CardText::Swipe) {
      what = QStringLiteral("The card's swipe");
      remedy = QStringLiteral("Please key the card number.");
    } else {
      // Each box by the caption the dialog shows for it.
      static const std::pair<CardText, const char*> kCaptions[] = {{CardText::Receipt, "Receipt #"},
                                                                   {CardText::CardNumber, "Credit Card #"},
                                                                   {CardText::Expiry, "Expiration (MMYY)"},
                                                                   {CardText::Amount, "Tender"},
                                                                   {CardText::Zip, "Zip Code"},
                                                                   {CardText::Address, "Address"},
                                                                   {CardText::CVV2, "CVV2/CVC2"},
                                                                   {CardText::ApprovalCode, "Approval Code"}};
      for (const auto& [box, caption] : kCaptions)
        if (box == sent.box) what = QStringLiteral("The %1 box").arg(QString::fromLatin1(caption));
    }
    return CardTextRefusal{sent.box,
                           QStringLiteral("%1 holds %2, which cannot be sent to the card program. %3")
                               .arg(what, *character, remedy)};
  }
  return std::nullopt;
}

}  // namespace tender
