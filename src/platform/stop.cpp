/*
 * Builds the exceptions that end the program and turns foreign ones into the same type. Each
 * starts with the fixed report of its failure kind; a signal's stop and an unforeseen
 * std::exception then get a report of their own, while what() keeps the fixed text.
 */
#include "platform/stop.h"

#include <new>
#include <utility>

namespace veltro::platform {
namespace {

StopError WithReport(StopError stop, std::string report) {
  stop.report = std::move(report);
  return stop;
}

}  // namespace

StopError::StopError(Failure failure_, Text file_, std::string advice_)
    : std::runtime_error(std::string(FailureReport(failure_))),
      failure(failure_),
      report(FailureReport(failure_)),
      file(std::move(file_)),
      advice(std::move(advice_)) {}

void Stop(Failure failure, Text file, std::string advice) {
  throw StopError(failure, std::move(file), std::move(advice));
}

void StopForSignal(std::string name, int signal) {
  StopError stop = WithReport(StopError(Failure::kSignal, {}), std::move(name));
  stop.signal = signal;
  throw stop;
}

StopError StopForException(const std::exception_ptr& exception) {
  try {
    // The pointer must not be null, as rethrowing a null one is undefined. StopError and bad_alloc
    // derive from std::exception, so their handlers must stand before its own.
    std::rethrow_exception(exception);
  } catch (const StopError& stop) {
    return stop;
  } catch (const std::bad_alloc&) {
    return StopError(Failure::kOutOfMemory, {});
  } catch (const std::exception& failure) {
    return WithReport(StopError(Failure::kInternalError, {}),
                      std::string(FailureReport(Failure::kInternalError)) + ": " + failure.what());
  } catch (...) {
    return StopError(Failure::kInternalError, {});
  }
}

}  // namespace veltro::platform
