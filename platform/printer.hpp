// The printer: bytes go to a sink (a file, a device, a spool command, or a capture buffer in
// tests). Like the PC's printer port it has a line width: after that many characters without a
// line end it starts a new line itself (CR LF), unless the width is 0. A job is everything sent
// between two endJob calls; a sink reports every failure as a PlatformError instead of pretending
// to have printed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qdn::platform {

class Printer {
 public:
  static constexpr int defaultLineWidth = 80;

  virtual ~Printer() = default;

  void write(std::string_view bytes);
  // 0 turns the automatic line break off.
  void setLineWidth(int width) { lineWidth_ = width; }
  int lineWidth() const { return lineWidth_; }
  // The job is complete (or abandoned): hand it over and report whether it got through.
  void endJob();
  // The same, for a caller that looks at the keyboard meanwhile: a sink that has to wait for
  // the job to get through (a spool command still at work) asks keepWaiting between steps of
  // a few milliseconds once the wait is long enough to be seen, and gives the job up as a
  // timeout when it answers false. keepWaiting must not block; what it throws ends the job
  // given up.
  void endJob(const std::function<bool()>& keepWaiting);
  // The name the error screen shows as the device.
  virtual std::string deviceName() const = 0;

 protected:
  virtual void send(std::string_view bytes) = 0;
  virtual void finishJob() = 0;
  // The answer of endJob's caller; true when it asked nothing, and outside endJob.
  bool keepWaiting() const { return keepWaiting_ == nullptr || (*keepWaiting_)(); }

 private:
  int lineWidth_ = defaultLineWidth;
  int column_ = 0;
  const std::function<bool()>* keepWaiting_ = nullptr;  // set only during endJob
};

// Appends every job to a file (created when missing).
std::unique_ptr<Printer> makeFilePrinter(const std::string& path);
// Writes to a device such as /dev/usb/lp0; a missing device is unavailable, a parallel port
// that reports paper out, off line or a fault fails with that failure.
std::unique_ptr<Printer> makeDevicePrinter(const std::string& path);
// How long the spool sink waits for its command: for room in the pipe, for the command to read
// on and for it to end (each renewed while the command takes bytes); and, when the command is
// stopped, between TERM and KILL. An end of a job shorter than `unnoticed` never asks endJob's
// caller, so the keys typed ahead survive a job that goes through at once.
struct SpoolLimits {
  std::chrono::milliseconds patience = std::chrono::seconds(30);
  std::chrono::milliseconds grace = std::chrono::seconds(2);
  std::chrono::milliseconds unnoticed = std::chrono::seconds(1);
};

// Pipes each job into a command run by /bin/sh (for example "lp -d QUEUE -o raw"); a command
// that cannot be run, leaves bytes of the job unread, or ends with a failure status fails the
// job; one that is past its patience is stopped, and the job times out.
std::unique_ptr<Printer> makeSpoolPrinter(const std::string& command, SpoolLimits limits = {});

// "file:PATH", "device:PATH" or "command:COMMAND"; throws std::invalid_argument otherwise.
std::unique_ptr<Printer> makePrinter(const std::string& destination);

// The printer of the tests: keeps every byte; can be told to fail.
class CapturePrinter : public Printer {
 public:
  const std::string& bytes() const { return bytes_; }
  int jobs() const { return jobs_; }
  void clear() { bytes_.clear(); }
  // The next send after this many more bytes throws a PlatformError of this failure.
  void failAfter(std::size_t bytes, int failureKind);
  std::string deviceName() const override { return "LPT1:"; }

 protected:
  void send(std::string_view bytes) override;
  void finishJob() override { ++jobs_; }

 private:
  std::string bytes_;
  int jobs_ = 0;
  std::size_t failAt_ = 0;
  int failureKind_ = -1;
};

}  // namespace qdn::platform
