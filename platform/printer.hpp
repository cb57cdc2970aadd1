// The printer: bytes go to a sink (a file, a device, a spool command, or a capture buffer in
// tests). Like the PC's printer port it has a line width: after that many characters without a
// line end it starts a new line itself (CR LF), unless the width is 0. A job is everything sent
// between two endJob calls; a sink reports every failure as a PlatformError instead of pretending
// to have printed.
#pragma once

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
  // The name the error screen shows as the device.
  virtual std::string deviceName() const = 0;

 protected:
  virtual void send(std::string_view bytes) = 0;
  virtual void finishJob() = 0;

 private:
  int lineWidth_ = defaultLineWidth;
  int column_ = 0;
};

// Appends every job to a file (created when missing).
std::unique_ptr<Printer> makeFilePrinter(const std::string& path);
// Writes to a device such as /dev/usb/lp0; a missing device is unavailable, a parallel port
// that reports paper out, off line or a fault fails with that failure.
std::unique_ptr<Printer> makeDevicePrinter(const std::string& path);
// Pipes each job into a command run by /bin/sh (for example "lp -d QUEUE -o raw"); a command
// that cannot be run, or ends with a failure status, fails the job.
std::unique_ptr<Printer> makeSpoolPrinter(const std::string& command);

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
