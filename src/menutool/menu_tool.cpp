#include "menutool/menu_tool.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

#include "menutool/chunk_writer.h"
#include "menutool/first_menu.h"
#include "menutool/input_bytes.h"
#include "menutool/line_end_fix.h"
#include "menutool/menu_check.h"
#include "menutool/menu_file_check.h"
#include "menutool/menu_text.h"
#include "menutool/plural.h"
#include "menutool/submenu_files.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/stop.h"
#include "store/menu_file.h"
#include "store/menu_file_lookup.h"

namespace veltro::menutool {
namespace {

constexpr std::string_view kUsage =
    "Usage: veltro-menu check NAME.mnu\n"
    "       veltro-menu import TEXT NAME.mnu\n"
    "       veltro-menu export NAME.mnu\n"
    "       veltro-menu crlf NAME.mnu\n"
    "       veltro-menu new NAME\n"
    "       veltro-menu --help | --version\n"
    "\n"
    "A \"--\" ends the options, so that a NAME that begins with \"-\" can follow.\n"
    "\n"
    "  check   lists every problem of a menu file and of each sub-menu file it leads to, with\n"
    "          its file, its line and how to mend it; exit status 1 when there are errors\n"
    "  import  writes the text TEXT (LF, CR LF or CR lines; - is standard input) as the CP437\n"
    "          menu file NAME.mnu with CR LF lines; UTF-8 text is converted (the sub-menu\n"
    "          mark written as \u03B1), a text that is not UTF-8 is taken as CP437 already\n"
    "  export  prints the menu file as UTF-8 text, for editing, diffing and version control;\n"
    "          import gives back the same file\n"
    "  crlf    makes every line end of the menu file CR LF, in place, and changes nothing else\n"
    "  new     writes a first menu file NAME.mnu (NAME upper-cased, as veltro reads it), and\n"
    "          never replaces one\n";

using Arguments = std::vector<std::string>;

// The name that a report gives the file "-" of import.
constexpr std::string_view kStandardInputName = "standard input";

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

platform::ByteBuffer ReadFile(const std::string& path) {
  const NamedFile file = FileAt(path);
  return file.folder.Read(file.name);
}

// The menu file that `name` names, found as veltro and veltro-batch find it (MAIN, main,
// MAIN.mnu, menus/main), or a file of exactly that name (a menu kept as MAIN.mnu.old); its path
// as the user can type it from here. A folder, or no file, stops with the words that say so.
std::string MenuFilePath(const std::string& name) {
  const platform::HostFiles here(".");
  const store::MenuFileLookup found = store::FindMenuFile(here, platform::Utf8ToCp437(name));
  std::error_code error;
  if (found.kind == store::MenuFileKind::kMissing &&
      std::filesystem::is_regular_file(name, error)) {
    return name;
  }
  if (found.kind != store::MenuFileKind::kFile) {
    store::StopForMenuFile(here, found, store::PathsShown::kAsGiven);
  }
  return here.HostPath(found.fileName).lexically_normal().string();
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

void PrintProblem(const std::string& fileName, const Problem& problem, std::ostream& out) {
  out << fileName << ':' << problem.line << ": " << NameOf(problem.severity) << ": " << problem.what
      << "\n    " << problem.fix << '\n';
}

ProblemSink PrintedTo(const std::string& fileName, std::ostream& out) {
  return [&fileName, &out](const Problem& problem) { PrintProblem(fileName, problem, out); };
}

// The errors and warnings, always, and the notes when there are any.
std::string Summary(const CheckSummary& summary) {
  if (summary.errors + summary.warnings + summary.notes == 0) return "no problems";
  std::string words = Plural(summary.errors, "error") + ", " + Plural(summary.warnings, "warning");
  if (summary.notes > 0) words += ", " + Plural(summary.notes, "note");
  return words;
}

// Reports a failure of a command on the file `file` (a file that cannot be read or written, or
// that is too large for memory: the file the command reads); any other exception goes on.
void ReportFailure(const std::exception_ptr& failure, std::string_view file, std::ostream& err) {
  try {
    std::rethrow_exception(failure);
  } catch (const platform::StopError& stop) {
    err << "veltro-menu: " << stop.report;
    if (!stop.file.empty()) err << " (" << platform::Cp437ToUtf8(stop.file) << ")";
    if (!stop.advice.empty()) err << ": " << stop.advice;
    err << '\n';
  } catch (const std::bad_alloc&) {
    err << "veltro-menu: " << platform::FailureReport(platform::Failure::kOutOfMemory) << " ("
        << (file == "-" ? kStandardInputName : file) << ")\n";
  }
}

// Checks one menu file and prints its problems and summary; true when it has errors.
bool CheckOneFile(const std::string& path, SubmenuFiles& submenus, std::ostream& out) {
  const CheckContext context{path, submenus.MissingFileCheck()};
  const CheckSummary summary = CheckMenuFile(ReadFile(path), context, PrintedTo(path, out));
  out << path << ": "
      << (summary.errors > 0 ? "" : Plural(static_cast<size_t>(summary.count), "item") + ", ")
      << Summary(summary) << '\n';
  return summary.errors > 0;
}

// Checks the menu file and every sub-menu file it leads to, each once; a sub-menu file that
// cannot be read is reported, and the others are checked on.
int Check(const Arguments& arguments, std::istream&, std::ostream& out, std::ostream& err) {
  const std::string menuPath = MenuFilePath(arguments[1]);
  SubmenuFiles submenus(menuPath);
  bool errors = CheckOneFile(menuPath, submenus, out);
  for (auto path = submenus.Next(); path; path = submenus.Next()) {
    try {
      errors = CheckOneFile(*path, submenus, out) || errors;
    } catch (...) {
      ReportFailure(std::current_exception(), *path, err);
      errors = true;
    }
  }
  return errors ? kProblemStatus : 0;
}

// Reports the characters of the text that a menu file cannot hold; false when there are any.
// `lineCount` is set to the lines of the text.
bool ReportTextErrors(const std::string& textPath, std::string_view text, TextEncoding encoding,
                      const std::string& menuPath, int& lineCount, std::ostream& err) {
  size_t errors = 0;
  lineCount = ReadTextLines(
      text, encoding, [](std::string_view) {},
      [&](const TextError& error) {
        ++errors;
        err << textPath << ':' << error.line << ':' << error.column << ": error: " << error.what
            << '\n';
      });
  if (errors == 0) return true;
  err << textPath << ": " << Plural(errors, "character")
      << " a menu file cannot hold; nothing was written to " << menuPath << '\n';
  return false;
}

// The text is read three times, so that no more of it than one line is ever held twice: for
// the characters a menu file cannot hold, for the problems of the menu it makes, and to write
// it.
int Import(const Arguments& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string& textPath = arguments[1];
  const std::string& menuPath = arguments[2];
  const InputBytes input = textPath == "-" ? InputBytes(in) : InputBytes(ReadFile(textPath));
  const std::string_view text = input.view();
  const TextEncoding encoding = EncodingOf(text);
  if (encoding == TextEncoding::kCp437) {
    err << textPath << ": not UTF-8, so read as CP437, the DOS character set\n";
  }
  int lineCount = 0;
  if (!ReportTextErrors(textPath, text, encoding, menuPath, lineCount, err)) return kProblemStatus;

  const auto ignoreErrors = [](const TextError&) {};
  const CheckContext context{menuPath, {}};
  // The lines are CP437 now, whatever the text was.
  MenuLinesCheck check(context, lineCount, false, PrintedTo(textPath, err));
  ReadTextLines(
      text, encoding, [&check](std::string_view line) { check.Line(line); }, ignoreErrors);
  check.End();
  if (check.summary().errors > 0) {
    err << textPath << ": " << Summary(check.summary()) << "; nothing was written to " << menuPath
        << '\n';
    return kProblemStatus;
  }
  const NamedFile menu = FileAt(menuPath);
  menu.folder.Replace(menu.name, [&](const platform::ByteSink& sink) {
    ChunkWriter writer(sink);
    ReadTextLines(
        text, encoding,
        [&writer](std::string_view line) {
          writer.Append(line);
          writer.Append("\r\n");
        },
        ignoreErrors);
    writer.Flush();
  });
  out << "wrote " << menuPath << '\n';
  return 0;
}

int Export(const Arguments& arguments, std::istream&, std::ostream& out, std::ostream&) {
  Utf8FromMenuFile(ReadFile(MenuFilePath(arguments[1])),
                   [&out](std::string_view line) { out << line; });
  return 0;
}

int Crlf(const Arguments& arguments, std::istream&, std::ostream& out, std::ostream&) {
  const std::string& path = arguments[1];
  const NamedFile file = FileAt(path);
  const platform::ByteBuffer bytes = file.folder.Read(file.name);
  const size_t lone = LoneLineEnds(bytes);
  if (lone == 0) {
    out << path << ": every line ends in CR LF already; nothing was written\n";
    return 0;
  }
  file.folder.Replace(file.name, [&bytes](const platform::ByteSink& sink) {
    ChunkWriter writer(sink);
    MendLineEnds(bytes, writer);
    writer.Flush();
  });
  out << "wrote " << path << ": " << Plural(lone, "line end") << " made CR LF\n";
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

constexpr Command kCommands[] = {{"check", 1, Check},
                                 {"import", 2, Import},
                                 {"export", 1, Export},
                                 {"crlf", 1, Crlf},
                                 {"new", 1, New}};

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

// Why the first word is no command: it names none, and the command nearest to it.
std::string UnknownCommand(const std::string& word) {
  std::vector<Text> names;
  for (const Command& command : kCommands) names.emplace_back(command.name);
  const auto nearest = store::NearestName(names, word);
  return "unknown command " + store::ShellWord(word) +
         (nearest ? "; did you mean " + *nearest + "?" : "");
}

}  // namespace

int RunMenuTool(const Arguments& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const CommandLine line = SplitOptions(arguments);
  if (!line.options.empty()) {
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
  const bool known = std::any_of(std::begin(kCommands), std::end(kCommands),
                                 [first](const Command& command) { return command.name == first; });
  if (!first.empty() && !known) return Refuse(UnknownCommand(std::string(first)), err);
  for (const Command& command : kCommands) {
    if (first != command.name) continue;
    if (line.operands.size() != command.arguments + 1) break;
    try {
      return command.run(line.operands, in, out, err);
    } catch (...) {
      ReportFailure(std::current_exception(), line.operands[1], err);
      return kProblemStatus;
    }
  }
  return Refuse(first.empty() ? "no command given" : "wrong command line", err);
}

}  // namespace veltro::menutool
