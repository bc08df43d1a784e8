// A print system of the test's making: its queues, their page, and the jobs
// it was handed. It installs itself for its lifetime.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "platform/print/catalogue.h"
#include "platform/print/printer.h"

class FakeSpooler : public print::Spooler {
 public:
  struct Job {
    QString queue;
    QString title;
    QByteArray pdf;
  };

  FakeSpooler() : previous_(print::setSpooler(this)) {}
  ~FakeSpooler() override { print::setSpooler(previous_); }
  FakeSpooler(const FakeSpooler&) = delete;
  FakeSpooler& operator=(const FakeSpooler&) = delete;

  std::vector<print::Destination> destinations() override { return queues; }
  std::optional<QPageLayout> defaultPage(const QString&) override { return page; }
  bool submit(const QString& queue, const QString& title, const QByteArray& pdf) override {
    if (refuses) return false;
    jobs.push_back(Job{queue, title, pdf});
    return true;
  }

  std::vector<print::Destination> queues;
  std::optional<QPageLayout> page;  // every queue's page; none: the locale's
  bool refuses = false;             // every job is refused
  std::vector<Job> jobs;

 private:
  print::Spooler* previous_;
};

// The station's own back-end in place of a recording one, for its lifetime:
// a document goes to the print system's queue, or to a PDF file in
// Printouts, as on a station.
class StationPrinting {
 public:
  StationPrinting() : previous_(print::setBackend(nullptr)) {}
  ~StationPrinting() { print::setBackend(previous_); }
  StationPrinting(const StationPrinting&) = delete;
  StationPrinting& operator=(const StationPrinting&) = delete;

 private:
  print::Backend* previous_;
};
