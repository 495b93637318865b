#include "platform/stop.h"

#include <utility>

namespace veltro::platform {

StopError::StopError(std::string report_, Text file_, std::string advice_)
    : std::runtime_error(report_),
      report(std::move(report_)),
      file(std::move(file_)),
      advice(std::move(advice_)) {}

void Stop(std::string report, Text file, std::string advice) {
  throw StopError(std::move(report), std::move(file), std::move(advice));
}

void StopForSignal(std::string report, int signal) {
  StopError stop(std::move(report), {});
  stop.signal = signal;
  throw stop;
}

}  // namespace veltro::platform
