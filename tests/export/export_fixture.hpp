// A demo store in a directory of its own, the state an export reads it with, and the record
// writers a test changes its records through.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/settings.hpp"
#include "records/customer_records.hpp"
#include "support/temp_directory.hpp"
#include "tools/demo/demo_store.hpp"
#include "tools/export/export_run.hpp"

namespace qdn::exporting::testing {

// Month, day, year. The round-trip tests name fixed days up to this one for their logs and
// invoices, so moving it means moving those days too.
inline constexpr const char* demoToday = "01-04-2027";

// The store and the sheets have separate directories, so a listing of out shows only what an
// export or a test put there.
struct DemoExport {
  qdn::testing::TempDirectory data;
  qdn::testing::TempDirectory out;
  HandOverState state;

  DemoExport() {
    demo::writeDemoStore({.directory = data.prefix(), .today = demoToday});
    Settings settings;
    settings.dataDirectory = data.prefix();
    state = stateFromSettings(settings);
  }

  // Opens the file anew on each call, so it sees earlier writes. The record is returned by value:
  // changes to it reach the store only through write.
  CustomerAddressRecord address(int store, int number) const {
    LayoutFile<CustomerAddressRecord> file;
    file.openPlain(customerFileName(state, CustomerFileKind::address, store));
    return file.read(number);
  }
  CustomerAccountRecord account(int store, int number) const {
    LayoutFile<CustomerAccountRecord> file;
    file.openPlain(customerFileName(state, CustomerFileKind::account, store));
    return file.read(number);
  }
  // The type of the record picks the file: address here, account in the overload below.
  void write(int store, int number, const CustomerAddressRecord& record) const {
    LayoutFile<CustomerAddressRecord> file;
    file.openPlain(customerFileName(state, CustomerFileKind::address, store));
    file.write(number, record);
  }
  void write(int store, int number, const CustomerAccountRecord& record) const {
    LayoutFile<CustomerAccountRecord> file;
    file.openPlain(customerFileName(state, CustomerFileKind::account, store));
    file.write(number, record);
  }

  std::string today() const { return demoToday; }

  // The request is a copy, so the caller can change its format and run it again; name is taken
  // relative to out.
  ExportResult run(ExportRequest request, const std::string& name) const {
    request.output = out.file(name);
    return runExport(state, request);
  }
};

}  // namespace qdn::exporting::testing
