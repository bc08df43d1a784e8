#include "platform/forms/inet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace forms {

namespace {
struct ReplyDeleter {
  void operator()(QNetworkReply* reply) const {
    reply->disconnect();
    if (!reply->isFinished()) reply->abort();
    delete reply;
  }
};
}  // namespace

Inet::Inet(Form* form, const char* name, int index) : Control(form, name, index) {}

void Inet::releasing() {
  // The window unloads while a request waits: the wait ends, unanswered.
  if (waiting_) {
    cancelled_ = true;
    waiting_->quit();
  }
}

QString Inet::OpenURL(const QString& url) {
  touch();
  if (waiting_) throw Error(QStringLiteral("Still executing last request"), 35764);
  const QUrl target(url);
  if (!target.isValid() || target.scheme().isEmpty())
    throw Error(QStringLiteral("Invalid URL: %1").arg(url), 35754);

  QNetworkAccessManager manager;
  QNetworkRequest request(target);
  const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager.get(request));
  QEventLoop loop;
  QTimer clock;
  clock.setSingleShot(true);
  bool timedOut = false;
  bool tooLarge = false;
  const qint64 bound = maxBytes_;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // An answer that says it is larger than the bound, or grows past it, is
  // read no further.
  if (bound > 0) {
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                       if (received <= bound && total <= bound) return;
                       tooLarge = true;
                       loop.quit();
                     });
  }
  QObject::connect(&clock, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  cancelled_ = false;
  waiting_ = &loop;
  clock.start(timeoutMs_);
  if (!reply->isFinished()) loop.exec();
  waiting_ = nullptr;

  const auto tooLargeError = [&] {
    return Error(QStringLiteral("The answer from %1 is larger than %2 bytes").arg(url).arg(bound), 35750);
  };
  if (tooLarge) throw tooLargeError();
  if (!reply->isFinished()) {
    if (timedOut) throw Error(QStringLiteral("Request timed out"), 35761);
    throw InetCancelled();  // the window went, or the program is quitting
  }
  if (cancelled_) throw InetCancelled();
  if (reply->error() != QNetworkReply::NoError) throw Error(reply->errorString(), 35750);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 200) throw Error(QStringLiteral("HTTP status %1 for %2").arg(status).arg(url), 35750);
  if (bound <= 0) return QString::fromUtf8(reply->readAll());
  const QByteArray body = reply->read(bound + 1);
  if (body.size() > bound) throw tooLargeError();
  return QString::fromUtf8(body);
}

}  // namespace forms
