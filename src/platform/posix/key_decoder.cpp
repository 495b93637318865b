#include "platform/posix/key_decoder.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/cp437.h"
#include "platform/posix/mouse_report.h"

namespace veltro::platform {
namespace {

constexpr char kEscapeByte = 0x1B;
constexpr char kCsiIntroducer = '[';
constexpr char kSs3Introducer = 'O';
constexpr unsigned char kDeleteByte = 0x7F;
// The private markers of CSI parameters: '<' begins an SGR mouse report, '?' a report of the
// terminal.
constexpr char kMouseMarker = '<';
constexpr char kReportMarker = '?';
constexpr char kMousePressFinal = 'M';
constexpr char kMouseReleaseFinal = 'm';
// CSI M is an X10 mouse report; the SGR ones begin with these bytes.
constexpr std::string_view kX10MousePrefix = "\x1b[M";
constexpr std::string_view kSgrMousePrefix = "\x1b[<";
constexpr std::string_view kReportPrefix = "\x1b[?";
// A sequence that runs on this long without its final byte is given up on, so that a stream of
// garbage cannot grow the buffer.
constexpr size_t kLongestSequence = 32;

// The function key F1 + `after` (F3 to F9, which the program has no names for).
constexpr Key FunctionKey(int after) {
  return ExtendedKey(keys::kF1.code + after);
}
constexpr Key kF3 = FunctionKey(2);
constexpr Key kF4 = FunctionKey(3);
constexpr Key kF5 = FunctionKey(4);
constexpr Key kF6 = FunctionKey(5);
constexpr Key kF7 = FunctionKey(6);
constexpr Key kF8 = FunctionKey(7);
constexpr Key kF9 = FunctionKey(8);

// The keys that CSI and SS3 sequences name by their final byte (xterm; rxvt's lower-case
// arrows are its shifted and controlled ones).
constexpr std::pair<char, Key> kFinalByteKeys[] = {
    {'A', keys::kUp},    {'B', keys::kDown}, {'C', keys::kRight}, {'D', keys::kLeft},
    {'H', keys::kHome},  {'F', keys::kEnd},  {'P', keys::kF1},    {'Q', keys::kF2},
    {'R', kF3},          {'S', kF4},         {'a', keys::kUp},    {'b', keys::kDown},
    {'c', keys::kRight}, {'d', keys::kLeft},
};

// The keys of the VT220 form CSI n ~ (and rxvt's CSI n $, n ^ and n @), by n.
constexpr std::pair<int, Key> kNumberedKeys[] = {
    {1, keys::kHome}, {2, keys::kInsert}, {3, keys::kDelete},
    {4, keys::kEnd},  {5, keys::kPageUp}, {6, keys::kPageDown},
    {7, keys::kHome}, {8, keys::kEnd},    {11, keys::kF1},
    {12, keys::kF2},  {13, kF3},          {14, kF4},
    {15, kF5},        {17, kF6},          {18, kF7},
    {19, kF8},        {20, kF9},          {21, keys::kF10},
    {23, keys::kF11}, {24, keys::kF12},
};
constexpr char kNumberedFinals[] = {'~', '$', '^', '@'};
// rxvt ends its shifted keys with '$', which the grammar counts as an intermediate byte.
constexpr char kRxvtShiftFinal = '$';

// The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
constexpr char kConsoleFunctionFirst = 'A';
constexpr char kConsoleFunctionLast = 'E';

bool IsParameterByte(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool IsIntermediateByte(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool IsFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

template <typename Table, typename Wanted>
Key KeyIn(const Table& table, Wanted wanted) {
  const auto found = std::find_if(std::begin(table), std::end(table),
                                  [wanted](const auto& entry) { return entry.first == wanted; });
  return found == std::end(table) ? kIgnoredKey : found->second;
}

// The key of a whole CSI or SS3 sequence from its parameter bytes and final byte. Parameters
// that are not plain numbers (private markers such as '?' or '<') belong to reports and mouse
// events, not to keys.
Key SequenceKey(std::string_view parameters, bool hasIntermediates, char final) {
  const bool plainNumbers = std::all_of(parameters.begin(), parameters.end(), [](char byte) {
    return IsDigit(byte) || byte == ';' || byte == ':';
  });
  if (!plainNumbers || hasIntermediates) return kIgnoredKey;
  if (std::find(std::begin(kNumberedFinals), std::end(kNumberedFinals), final) !=
      std::end(kNumberedFinals)) {
    int number = 0;
    for (size_t i = 0; i < parameters.size() && IsDigit(parameters[i]) && number < 1000; ++i) {
      number = number * 10 + (parameters[i] - '0');
    }
    return KeyIn(kNumberedKeys, number);
  }
  return KeyIn(kFinalByteKeys, final);
}

bool HasMarker(std::string_view parameters, char marker) {
  return !parameters.empty() && parameters.front() == marker;
}

// The input of a whole CSI sequence: a mouse report, a report of the terminal, or a key.
TerminalInput CsiInput(std::string_view parameters, std::string_view intermediates, char final) {
  if (HasMarker(parameters, kMouseMarker)) {
    const bool mouseFinal =
        intermediates.empty() && (final == kMousePressFinal || final == kMouseReleaseFinal);
    return mouseFinal ? SgrMouseEvent(parameters.substr(1), final == kMouseReleaseFinal)
                      : MouseEvent{};
  }
  if (HasMarker(parameters, kReportMarker)) {
    return TerminalReport{std::string(parameters.substr(1)), std::string(intermediates), final};
  }
  return SequenceKey(parameters, !intermediates.empty(), final);
}

// What a CSI sequence cut short by a byte outside the grammar, or running on too long, stands
// for: a mouse report or a report of the terminal stays one, of no use; anything else is an
// ignored key.
TerminalInput BrokenCsi(std::string_view parameters) {
  if (HasMarker(parameters, kMouseMarker)) return MouseEvent{};
  if (HasMarker(parameters, kReportMarker)) return TerminalReport{};
  return kIgnoredKey;
}

// A sequence that starts after `introducerLength` bytes: parameter bytes, intermediate bytes,
// a final byte. A byte outside the grammar ends it before that byte. Only CSI sequences (`csi`)
// carry mouse reports and reports of the terminal.
std::optional<DecodedInput> DecodeSequence(std::string_view bytes, size_t introducerLength,
                                           bool csi) {
  size_t pos = introducerLength;
  while (pos < bytes.size() && IsParameterByte(static_cast<unsigned char>(bytes[pos]))) ++pos;
  const std::string_view parameters = bytes.substr(introducerLength, pos - introducerLength);
  const size_t intermediatesStart = pos;
  while (pos < bytes.size() && IsIntermediateByte(static_cast<unsigned char>(bytes[pos]))) {
    const bool rxvtShifted = bytes[pos] == kRxvtShiftFinal && pos == intermediatesStart &&
                             !parameters.empty() &&
                             std::all_of(parameters.begin(), parameters.end(), IsDigit);
    if (rxvtShifted) return DecodedInput{SequenceKey(parameters, false, kRxvtShiftFinal), pos + 1};
    ++pos;
  }
  const TerminalInput broken = csi ? BrokenCsi(parameters) : kIgnoredKey;
  if (pos >= bytes.size()) {
    if (pos >= kLongestSequence) return DecodedInput{broken, pos};
    return std::nullopt;
  }
  if (!IsFinalByte(static_cast<unsigned char>(bytes[pos]))) return DecodedInput{broken, pos};
  const std::string_view intermediates = bytes.substr(intermediatesStart, pos - intermediatesStart);
  if (!csi)
    return DecodedInput{SequenceKey(parameters, !intermediates.empty(), bytes[pos]), pos + 1};
  return DecodedInput{CsiInput(parameters, intermediates, bytes[pos]), pos + 1};
}

// CSI M and three bytes of at least 32: an X10 mouse report. A smaller byte ends it early, as
// a mouse event of no use.
std::optional<DecodedInput> DecodeX10Mouse(std::string_view bytes) {
  constexpr size_t kReportLength = kX10MousePrefix.size() + 3;
  for (size_t pos = kX10MousePrefix.size(); pos < kReportLength; ++pos) {
    if (pos >= bytes.size()) return std::nullopt;
    if (!IsX10ReportByte(static_cast<unsigned char>(bytes[pos]))) {
      return DecodedInput{MouseEvent{}, pos};
    }
  }
  const auto byte = [bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  return DecodedInput{X10MouseEvent(byte(3), byte(4), byte(5)), kReportLength};
}

std::optional<DecodedInput> DecodeCsi(std::string_view bytes) {
  constexpr size_t kIntroducerLength = 2;
  if (bytes.substr(0, kX10MousePrefix.size()) == kX10MousePrefix) return DecodeX10Mouse(bytes);
  // ESC [ [ and one letter: the Linux console's function keys.
  constexpr size_t kConsolePrefixLength = kIntroducerLength + 1;
  constexpr size_t kConsoleKeyLength = kConsolePrefixLength + 1;
  if (bytes.size() > kIntroducerLength && bytes[kIntroducerLength] == kCsiIntroducer) {
    if (bytes.size() == kConsolePrefixLength) return std::nullopt;
    const char letter = bytes[kConsolePrefixLength];
    if (letter >= kConsoleFunctionFirst && letter <= kConsoleFunctionLast) {
      return DecodedInput{FunctionKey(letter - kConsoleFunctionFirst), kConsoleKeyLength};
    }
    if (IsFinalByte(static_cast<unsigned char>(letter))) {
      return DecodedInput{kIgnoredKey, kConsoleKeyLength};
    }
    return DecodedInput{kIgnoredKey, kConsolePrefixLength};
  }
  return DecodeSequence(bytes, kIntroducerLength, true);
}

std::optional<DecodedInput> DecodeSs3(std::string_view bytes) {
  constexpr size_t kIntroducerLength = 2;
  if (bytes.size() == kIntroducerLength) return std::nullopt;
  const auto next = static_cast<unsigned char>(bytes[kIntroducerLength]);
  // ESC O followed by anything but a sequence is Alt+O.
  if (!IsParameterByte(next) && !IsFinalByte(next)) return DecodedInput{kIgnoredKey, 2};
  return DecodeSequence(bytes, kIntroducerLength, false);
}

std::optional<DecodedInput> DecodeUtf8(std::string_view bytes) {
  const size_t length = Utf8SequenceLength(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return DecodedInput{kIgnoredKey, 1};
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return std::nullopt;
    if (!IsUtf8Continuation(static_cast<unsigned char>(bytes[i]))) {
      return DecodedInput{kIgnoredKey, i};
    }
  }
  const auto character = DecodeUtf8Character(bytes.substr(0, length));
  const auto code = character ? UnicodeToCp437(*character) : std::nullopt;
  return DecodedInput{code ? OrdinaryKey(*code) : kIgnoredKey, length};
}

std::optional<DecodedInput> DecodeEscape(std::string_view bytes);

// ESC ESC: Alt with a key whose own spelling begins with ESC (rxvt and PuTTY send Alt+Up as
// ESC ESC [ A), an ignored key, when a sequence introducer follows; else two presses of ESC.
std::optional<DecodedInput> DecodeEscapeAfterEscape(std::string_view bytes) {
  constexpr size_t kIntroducerAt = 2;
  const bool sequenceFollows =
      bytes.size() > kIntroducerAt &&
      (bytes[kIntroducerAt] == kCsiIntroducer || bytes[kIntroducerAt] == kSs3Introducer);
  if (!sequenceFollows) return DecodedInput{keys::kEscape, 1};
  const auto altered = DecodeEscape(bytes.substr(1));
  if (!altered) return std::nullopt;
  // No terminal sends Alt with a mouse report, or with its answer to a query: the ESC was
  // pressed on its own just before.
  if (!std::holds_alternative<Key>(altered->input)) {
    return DecodedInput{keys::kEscape, 1};
  }
  return DecodedInput{kIgnoredKey, 1 + altered->length};
}

std::optional<DecodedInput> DecodeEscape(std::string_view bytes) {
  if (bytes.size() == 1) return std::nullopt;
  switch (bytes[1]) {
    case kCsiIntroducer:
      return DecodeCsi(bytes);
    case kSs3Introducer:
      return DecodeSs3(bytes);
    case kEscapeByte:
      return DecodeEscapeAfterEscape(bytes);
    default:
      // ESC and a byte that begins no sequence: ESC pressed, then that key. A DOS keyboard
      // sends no Alt through ESC, and GNU screen holds a lone ESC back until the next key comes,
      // then sends the two together: taken as Alt, ESC at the launch prompt would launch.
      return DecodedInput{keys::kEscape, 1};
  }
}

Key OrdinaryByteKey(unsigned char byte) {
  switch (byte) {
    case 0:
      return kIgnoredKey;
    case '\n':
      return keys::kEnter;
    case kDeleteByte:
      return keys::kBackspace;
    default:
      return OrdinaryKey(byte);
  }
}

}  // namespace

std::optional<DecodedInput> DecodeInput(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEscapeByte) return DecodeEscape(bytes);
  if (first >= 0x80) return DecodeUtf8(bytes);
  return DecodedInput{OrdinaryByteKey(first), 1};
}

TerminalInput DecodeCutOff(std::string_view bytes) {
  if (bytes == std::string_view(&kEscapeByte, 1)) return keys::kEscape;
  if (bytes.starts_with(kX10MousePrefix) || bytes.starts_with(kSgrMousePrefix)) return MouseEvent{};
  if (bytes.starts_with(kReportPrefix)) return TerminalReport{};
  return kIgnoredKey;
}

void KeyDecoder::Feed(std::string_view bytes) {
  pending_ += bytes;
  size_t taken = 0;
  while (auto decoded = DecodeInput(std::string_view(pending_).substr(taken))) {
    taken += decoded->length;
    Route(std::move(decoded->input));
  }
  pending_.erase(0, taken);
}

void KeyDecoder::Route(TerminalInput input) {
  std::visit(
      [this](auto&& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, TerminalReport>) {
          reports_.push_back(std::forward<decltype(item)>(item));
        } else {
          inputs_.push_back(std::forward<decltype(item)>(item));
        }
      },
      std::move(input));
}

std::optional<Input> KeyDecoder::Next() {
  if (inputs_.empty()) return std::nullopt;
  Input input = inputs_.front();
  inputs_.pop_front();
  return input;
}

std::optional<TerminalReport> KeyDecoder::NextReport() {
  if (reports_.empty()) return std::nullopt;
  TerminalReport report = std::move(reports_.front());
  reports_.pop_front();
  return report;
}

void KeyDecoder::Flush() {
  if (!pending_.empty()) Route(DecodeCutOff(pending_));
  pending_.clear();
}

}  // namespace veltro::platform
