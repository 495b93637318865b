/*
 * Checks how exceptions and signals become a StopError, which carries the failure, its report, a
 * file, advice and a signal number. Exceptions go through StopForException by way of a small
 * helper, signals through StopForSignal, and the last test walks the Failure values to compare
 * their report texts.
 */
#include "platform/stop.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltro::platform {
namespace {

// Wraps the exception without throwing it, so a test can pass any copyable type, even a plain int.
StopError StopFor(auto exception) {
  return StopForException(std::make_exception_ptr(exception));
}

TEST(StopForException, AProgrammingFaultIsAnInternalErrorNamingWhatItWas) {
  // A subscript past the end of a container is a fault of the program, however it reads.
  const StopError stop = StopFor(std::out_of_range("vector::_M_range_check: __n (which is 7)"));
  EXPECT_EQ(stop.failure, Failure::kInternalError);
  EXPECT_EQ(stop.report, "Internal error: vector::_M_range_check: __n (which is 7)");
  EXPECT_EQ(stop.signal, 0);
  EXPECT_EQ(StopFor(std::logic_error("taken")).report, "Internal error: taken");
  // An int has no what() text, so nothing follows the failure's own report.
  EXPECT_EQ(StopFor(42).report, "Internal error");
}

TEST(StopForException, KeepsAStopAndNamesAFailedAllocation) {
  const StopError stop = StopFor(StopError(Failure::kSubscriptOutOfRange, "MAIN.mnu", "a hint"));
  EXPECT_EQ(stop.failure, Failure::kSubscriptOutOfRange);
  EXPECT_EQ(stop.report, "Subscript out of range");
  EXPECT_EQ(stop.file, "MAIN.mnu");
  EXPECT_EQ(stop.advice, "a hint");
  EXPECT_EQ(StopFor(std::bad_alloc()).report, "Out of memory");
}

TEST(StopForSignal, IsReportedByTheSignalsNameWithItsNumber) {
  try {
    StopForSignal("Terminated", 15);
  } catch (const StopError& stop) {
    EXPECT_EQ(stop.failure, Failure::kSignal);
    EXPECT_EQ(stop.report, "Terminated");
    EXPECT_EQ(stop.signal, 15);
  }
}

TEST(FailureReport, EachFailureHasAReportOfItsOwn) {
  std::set<std::string_view> reports;
  // Counts up to kInternalError, so a value placed after it would not be visited.
  for (int failure = 0; failure <= static_cast<int>(Failure::kInternalError); ++failure) {
    const std::string_view report = FailureReport(static_cast<Failure>(failure));
    EXPECT_FALSE(report.empty()) << failure;
    EXPECT_TRUE(reports.insert(report).second) << report;
  }
}

}  // namespace
}  // namespace veltro::platform
