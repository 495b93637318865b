/*
 * Runs the veltro-menu command line: options are split from operands, the first operand picks a
 * row of the command table, and its function gets the operands and the streams and returns the
 * exit status. Check and export only read a menu file; import and new build the whole content in
 * memory and write it last, after their checks have passed. File failures reach RunMenuTool as
 * StopError, which becomes a message and kProblemStatus there, so the commands hold no error
 * handling for them.
 */
#include "menutool/menu_tool.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "menutool/first_menu.h"
#include "menutool/menu_check.h"
#include "menutool/menu_text.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/stop.h"
#include "store/menu_file.h"
#include "store/menu_file_layout.h"

namespace veltro::menutool {
namespace {

constexpr std::string_view kUsage =
    "Usage: veltro-menu check NAME.mnu\n"
    "       veltro-menu import TEXT NAME.mnu\n"
    "       veltro-menu export NAME.mnu\n"
    "       veltro-menu new NAME\n"
    "       veltro-menu --help | --version\n"
    "\n"
    "A \"--\" ends the options, so that a NAME that begins with \"-\" can follow.\n"
    "\n"
    "  check   lists every problem of a menu file with its line and how to mend it;\n"
    "          exit status 1 when there are errors\n"
    "  import  writes the UTF-8 text TEXT (LF or CR LF lines; - is standard input) as the\n"
    "          CP437 menu file NAME.mnu with CR LF lines; the sub-menu mark is written as \u03B1\n"
    "  export  prints the menu file as UTF-8 text, for editing, diffing and version control;\n"
    "          import gives back the same file\n"
    "  new     writes a first menu file NAME.mnu (NAME upper-cased, as veltro reads it), and\n"
    "          never replaces one\n";

using Arguments = std::vector<std::string>;

// A file named on the command line: the folder it lies in, and its name there in CP437.
struct NamedFile {
  platform::HostFiles folder;
  Text name;
};

// "menus/MAIN.MNU" gives the folder "menus" and the name "MAIN.MNU"; a bare "MAIN.MNU" has no
// parent path, so its folder is ".".
NamedFile FileAt(const std::string& path) {
  const std::filesystem::path host(path);
  return {platform::HostFiles(host.has_parent_path() ? host.parent_path() : "."),
          platform::Utf8ToCp437(host.filename().string())};
}

std::string ReadFile(const std::string& path) {
  const NamedFile file = FileAt(path);
  // The buffer that Read returns dies with this statement, so its bytes are copied out; returning
  // the view would leave it dangling.
  return std::string(file.folder.Read(file.name).view());
}

struct SeverityName {
  Severity severity;
  std::string_view name;
};
constexpr SeverityName kSeverityNames[] = {
    {Severity::kError, "error"}, {Severity::kWarning, "warning"}, {Severity::kNote, "note"}};

std::string_view NameOf(Severity severity) {
  for (const auto& [named, name] : kSeverityNames) {
    if (named == severity) return name;
  }
  return {};
}

std::string Count(size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

size_t CountOf(const std::vector<Problem>& problems, Severity severity) {
  return static_cast<size_t>(
      std::count_if(problems.begin(), problems.end(),
                    [severity](const Problem& problem) { return problem.severity == severity; }));
}

// fileName is only a label: import passes the path of its text, since the problems of the
// converted lines are to be mended there.
void PrintProblems(const std::string& fileName, const std::vector<Problem>& problems,
                   std::ostream& out) {
  for (const Problem& problem : problems) {
    out << fileName << ':' << problem.line << ": " << NameOf(problem.severity) << ": "
        << problem.what << "\n    " << problem.fix << '\n';
  }
}

// The errors and warnings, always, and the notes when there are any.
std::string Summary(const std::vector<Problem>& problems) {
  if (problems.empty()) return "no problems";
  std::string summary = Count(CountOf(problems, Severity::kError), "error") + ", " +
                        Count(CountOf(problems, Severity::kWarning), "warning");
  if (const size_t notes = CountOf(problems, Severity::kNote))
    summary += ", " + Count(notes, "note");
  return summary;
}

int Check(const Arguments& arguments, std::istream&, std::ostream& out, std::ostream&) {
  const std::string& path = arguments[1];
  const std::string bytes = ReadFile(path);
  const auto problems = CheckMenuFile(bytes);
  PrintProblems(path, problems, out);
  const int items = store::ReadMenuFileLayout(bytes).count;
  // A menu without errors prints as "MAIN.MNU: 5 items, no problems"; with errors the item count
  // is left out and the summary follows the path directly.
  out << path << ": "
      << (HasErrors(problems) ? "" : Count(static_cast<size_t>(items), "item") + ", ")
      << Summary(problems) << '\n';
  return HasErrors(problems) ? kProblemStatus : 0;
}

std::string ReadText(const std::string& path, std::istream& in) {
  // istreambuf_iterator keeps spaces and line ends, which formatted input would skip; the {} is
  // the end of the stream.
  if (path == "-") return std::string(std::istreambuf_iterator<char>(in), {});
  return ReadFile(path);
}

int Import(const Arguments& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string& textPath = arguments[1];
  const std::string& menuPath = arguments[2];
  const ImportedLines imported = MenuLinesFromUtf8(ReadText(textPath, in));
  // The lines are CP437 only when there are no errors, so this test must come before they are
  // used.
  if (!imported.errors.empty()) {
    for (const TextError& error : imported.errors) {
      err << textPath << ':' << error.line << ':' << error.column << ": error: " << error.what
          << '\n';
    }
    err << textPath << ": " << Count(imported.errors.size(), "character")
        << " a menu file cannot hold; nothing was written to " << menuPath << '\n';
    return kProblemStatus;
  }
  const std::string bytes = platform::CrLfLines(imported.lines);
  const auto problems = CheckMenuFile(bytes);
  // Warnings and notes do not stop the import, but go to the error stream, so the output stream
  // carries the "wrote" line alone.
  PrintProblems(textPath, problems, err);
  if (HasErrors(problems)) {
    err << textPath << ": " << Summary(problems) << "; nothing was written to " << menuPath << '\n';
    return kProblemStatus;
  }
  const NamedFile menu = FileAt(menuPath);
  // Unlike "new", import overwrites a file that is there; Replace is atomic, so a failed write
  // leaves the old menu whole.
  menu.folder.Replace(menu.name, bytes);
  out << "wrote " << menuPath << '\n';
  return 0;
}

int Export(const Arguments& arguments, std::istream&, std::ostream& out, std::ostream&) {
  // No check runs here, so a menu file with errors can be exported too and mended as text.
  out << Utf8FromMenuFile(ReadFile(arguments[1]));
  return 0;
}

int New(const Arguments& arguments, std::istream&, std::ostream& out, std::ostream& err) {
  const std::string& name = arguments[1];
  // Control characters come through CP437 as other characters; the name check tells of them.
  const bool controlCharacters = std::any_of(
      name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
  // Utf8ToCp437 puts "?" for a character that CP437 lacks, so "A€" comes back as "A?" and differs,
  // while a typed "?" survives and is left to the name check.
  if (!controlCharacters && platform::Cp437ToUtf8(platform::Utf8ToCp437(name)) != name) {
    err << "veltro-menu: the name " << name << " holds characters that CP437 lacks\n";
    return kUsageStatus;
  }
  const Text menuName = MenuNameFor(name);
  if (const std::string problem = MenuNameProblem(menuName); !problem.empty()) {
    err << "veltro-menu: " << problem << "; name the menu with letters and digits, such as MAIN\n";
    return kUsageStatus;
  }
  const Text fileName = store::MenuFileName(menuName);
  const platform::HostFiles folder(".");
  const std::string shown = platform::Cp437ToUtf8(fileName);
  // Replace would overwrite the file, so its presence is asked first; HostFiles also matches a
  // name that differs only in the case of a-z, so main.mnu counts as MAIN.MNU.
  if (folder.Exists(fileName)) {
    err << "veltro-menu: " << shown << " exists already; \"new\" never replaces a menu file\n";
    return kProblemStatus;
  }
  folder.Replace(fileName, FirstMenuBytes());
  out << "wrote " << shown << "; " << StartHint(menuName);
  return 0;
}

struct Command {
  std::string_view name;
  // The number of operands that must follow the command's name, the name itself not counted.
  size_t arguments;
  int (*run)(const Arguments&, std::istream&, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"check", 1, Check}, {"import", 2, Import}, {"export", 1, Export}, {"new", 1, New}};

// The command line taken apart: the words in front of a "--" that begin with "-" (but "-"
// alone, standard input for import) or that are "/?" are options, the others the command and
// its files.
struct CommandLine {
  Arguments options;
  Arguments operands;
};

CommandLine SplitOptions(const Arguments& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // Only the first "--" is dropped: "check -- -x.mnu" gives the operands "check" and "-x.mnu",
    // and a second "--" would be an operand.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded &&
               ((argument.size() > 1 && argument.front() == '-') || argument == "/?")) {
      line.options.push_back(argument);
    } else {
      line.operands.push_back(argument);
    }
  }
  return line;
}

int Refuse(const std::string& why, std::ostream& err) {
  err << "veltro-menu: " << why << "\n\n" << kUsage;
  return kUsageStatus;
}

}  // namespace

int RunMenuTool(const Arguments& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const CommandLine line = SplitOptions(arguments);
  if (!line.options.empty()) {
    // Options go first and only the front one is judged, so "check A.mnu --help" prints the usage
    // and checks nothing.
    const std::string& option = line.options.front();
    if (option == "--help" || option == "-h" || option == "/?") {
      out << kUsage;
      return 0;
    }
    if (option == "--version") {
      out << "veltro-menu " VELTRO_VERSION "\n";
      return 0;
    }
    return Refuse("unknown option " + option, err);
  }
  const std::string_view first =
      line.operands.empty() ? std::string_view() : std::string_view(line.operands.front());
  for (const Command& command : kCommands) {
    if (first != command.name) continue;
    // The command's name is an operand as well, so import needs three; a wrong number leaves the
    // loop for the refusal below.
    if (line.operands.size() != command.arguments + 1) break;
    try {
      return command.run(line.operands, in, out, err);
    } catch (const platform::StopError& stop) {
      // The file name in the stop is CP437, so it is converted for the message; file and advice
      // are left out when empty.
      err << "veltro-menu: " << stop.report;
      if (!stop.file.empty()) err << " (" << platform::Cp437ToUtf8(stop.file) << ")";
      if (!stop.advice.empty()) err << ": " << stop.advice;
      err << '\n';
      return kProblemStatus;
    }
  }
  return Refuse(first.empty() ? "no command given" : "wrong command line", err);
}

}  // namespace veltro::menutool
