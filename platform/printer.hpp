// The printer: bytes go to a sink (a file, a device, a spool command, or a capture buffer in
// tests). Like the PC's printer port it has a line width: after that many characters without a
// line end it starts a new line itself (CR LF), unless the width is 0. A job is everything sent
// between two endJob calls; a sink reports every failure as a PlatformError instead of pretending
// to have printed. The printer also knows what paper it is loaded with: plain data a program
// sets before it prints, which only the preview looks at.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/paper.hpp"

namespace qdn::platform {

class Printer {
 public:
  static constexpr int defaultLineWidth = 80;

  virtual ~Printer() = default;

  void write(std::string_view bytes);
  // The same, for a caller that looks at the keyboard meanwhile: a sink that has to wait for
  // room (a spool command that takes nothing) asks keepWaiting as endJob's wait does, and gives
  // the job up as a timeout when it answers false.
  void write(std::string_view bytes, const std::function<bool()>& keepWaiting);
  // 0 turns the automatic line break off.
  void setLineWidth(int width) { lineWidth_ = width; }
  int lineWidth() const { return lineWidth_; }
  // The stock now in the printer, until it is changed; Letter paper to begin with.
  void setPaper(const Paper& paper) { paper_ = paper; }
  const Paper& paper() const { return paper_; }
  // Sees every byte as it goes to the sink, the line breaks made: the report shelf keeps its
  // copy of a job this way, whatever the sink. What it throws stops the bytes before the sink.
  void setTap(std::function<void(std::string_view)> tap) { tap_ = std::move(tap); }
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
  // The answer of the caller of write or endJob; true when it asked nothing, and outside them.
  bool keepWaiting() const { return keepWaiting_ == nullptr || (*keepWaiting_)(); }

 private:
  int lineWidth_ = defaultLineWidth;
  int column_ = 0;
  Paper paper_;
  std::function<void(std::string_view)> tap_;
  const std::function<bool()>* keepWaiting_ = nullptr;  // set only during write or endJob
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

// Where the preview's printer puts column 0 of its carriage and the top of form, in inches
// from the paper's left and top edges: what a station sets to match its real printer.
struct PreviewCalibration {
  double leftMargin = 0.25;
  double topOfForm = 0;
  bool operator==(const PreviewCalibration&) const = default;
};

struct PreviewOptions {
  std::string directory;
  std::string renderer;     // the prn2pdf to run; empty: the one beside this program
  std::string programName;  // the PDFs' names start with it; empty: this program's file name
  PreviewCalibration calibration;
};

// The renderer a preview runs: the one given, else prn2pdf beside this program. Throws
// std::invalid_argument when there is none to run (a build without the preview) or when another
// user could have put it there.
std::string previewRenderer(const std::string& given = {});

// Turns each job into a PDF of the pages the printer would print, drawn by the renderer:
// DIRECTORY/PROGRAM-NNNN.pdf with the next free number, and the same PDF as DIRECTORY/last.pdf.
// Throws std::invalid_argument when there is no renderer to run (a build without the preview).
std::unique_ptr<Printer> makePreviewPrinter(const PreviewOptions& options);

// "file:PATH", "device:PATH", "command:COMMAND" or "preview:DIRECTORY"; throws
// std::invalid_argument otherwise, or when this build has no preview.
std::unique_ptr<Printer> makePrinter(const std::string& destination,
                                     const PreviewCalibration& calibration = {});

// The printer of the tests: keeps every byte and the paper each job began on; can be told to
// fail, and can pass every job on to another printer as well (whose failures are its own).
class CapturePrinter : public Printer {
 public:
  const std::string& bytes() const { return bytes_; }
  int jobs() const { return jobs_; }
  // The paper in the printer when each job's first byte came, job by job.
  const std::vector<Paper>& jobPapers() const { return jobPapers_; }
  void clear() { bytes_.clear(); }
  // The next send after this many more bytes throws a PlatformError of this failure.
  void failAfter(std::size_t bytes, int failureKind);
  // From now on each byte and each end of a job also go to next, on the paper set here. The
  // line breaks are already made, so next makes none of its own.
  void passOn(Printer& next);
  std::string deviceName() const override { return "LPT1:"; }

 protected:
  void send(std::string_view bytes) override;
  void finishJob() override;

 private:
  std::string bytes_;
  int jobs_ = 0;
  bool inJob_ = false;
  std::vector<Paper> jobPapers_;
  std::size_t failAt_ = 0;
  int failureKind_ = -1;
  Printer* next_ = nullptr;
};

}  // namespace qdn::platform
