#include "menutool/line_end_fix.h"

#include "menutool/shell_quoted.h"

namespace veltro::menutool {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::string_view kCrLf = "\r\n";

// Whether the byte at `at` is a line end other than CR LF: a CR that no LF follows, or a LF
// that no CR comes before.
bool IsLoneLineEndAt(std::string_view bytes, size_t at) {
  if (bytes[at] == kCr) return at + 1 == bytes.size() || bytes[at + 1] != kLf;
  return bytes[at] == kLf && (at == 0 || bytes[at - 1] != kCr);
}

}  // namespace

std::string LineEndFix(LineEndMend mend, std::string_view shownName) {
  const std::string name = ShellQuoted(shownName);
  return mend == LineEndMend::kCrLf ? "\"veltro-menu crlf " + name + "\""
                                    : "\"veltro-menu import " + name + " " + name + "\"";
}

size_t LoneLineEnds(std::string_view bytes) {
  size_t lone = 0;
  for (size_t at = 0; at < bytes.size(); ++at) lone += IsLoneLineEndAt(bytes, at) ? 1 : 0;
  return lone;
}

void MendLineEnds(std::string_view bytes, ChunkWriter& out) {
  size_t runStart = 0;  // the bytes from here on are not yet written
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (!IsLoneLineEndAt(bytes, at)) continue;
    out.Append(bytes.substr(runStart, at - runStart));
    out.Append(kCrLf);
    runStart = at + 1;
  }
  out.Append(bytes.substr(runStart));
}

}  // namespace veltro::menutool
