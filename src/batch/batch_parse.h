#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "batch/builtin_forms.h"
#include "batch/program_line.h"

namespace veltro::batch {

// The extension of batch files, in any case.
inline constexpr std::string_view kBatchExtension = ".BAT";

// Where a line comes from, which decides its language.
enum class LineSource {
  // A batch file on a drive: every line is DOS.
  kDosBatch,
  // A batch that veltro wrote for this loop in its private folder: the item's command there is
  // a shell line, unless it names a DOS program or batch file.
  kLaunchBatch,
};

// What one command of a batch line asks for. The views point into the parsed text.
struct ParsedCommand {
  enum class Kind {
    kNothing,      // an empty line, or "@" alone
    kLabel,        // ":name", the target of a goto; it does nothing when it runs
    kBuiltIn,      // `form`, read from `argument`, the text after the built-in's `name`
    kDriveChange,  // "D:" alone: `name` is the drive text
    kVeltro,       // the line that starts veltro: `name` the program, `argument` its arguments
    kBatch,        // a batch file name: `name`, and in `argument` its parameters
    kProgram,      // a program to look up as DOS would: `name`, and `argument` the rest;
                   // from a DOS batch, `program` is the line read with its redirections
    kShell,        // the whole `text` goes to /bin/sh -c (only from a launch batch)
  };
  Kind kind = Kind::kNothing;
  // "@" in front of the line: it is not echoed.
  bool silent = false;
  // For kBuiltIn: what the built-in asks for.
  BuiltInForm form;
  // For kProgram from a DOS batch: its programs and redirections; nothing when the line is
  // malformed, which is a syntax error.
  std::optional<ProgramLine> program;
  // The whole command, blanks in front removed: what a shell line runs, what messages name.
  std::string_view text;
  std::string_view name;
  std::string_view argument;
};

// One line of a batch file, its line end removed: blanks in front and "@" dealt with, labels
// told apart, then the command as ParseCommand reads it.
ParsedCommand ParseLine(std::string_view line, LineSource source);

// A command: the text of a line after its "@", the argument of CALL, the command of an if.
//  - A drive change and the lines that begin with one of DOS's commands are built-in (echo,
//    cd, chdir, rem, pause, goto, call, if, for, set, del, erase, type, copy, ren, rename, md,
//    mkdir, rd, rmdir, cls, shift, exit; rem
//    also when any character but a letter or digit follows it). From a DOS batch an if, for
//    or set without DOS's form is a syntax error (SyntaxErrorForm). From a launch batch some
//    are shell lines, whole: an echo, cd, del, erase, type, copy, ren, md, rd, cls, shift or
//    exit (or a long name of these) that holds "&&", "||", ";", "$" or a backtick; a cd, md or
//    rd whose argument begins with "/" or "~"; an if, for or set whose text has none of DOS's forms
//    (ParseIf, ParseFor, ParseSet), such as "if [ -d x ]; then ...", "for f in *; do ..." or "set
//    -e".
//  - A first word whose last name is VELTRO (VELTRO.EXE, VELTRO.COM, any case, any path)
//    starts veltro.
//  - A first word that ends in ".BAT" (any case), or a line that ends in the sub-menu marker
//    and ".BAT" (the sub-menu chain, whose name may hold blanks), names a batch file.
//  - Anything else names a program by its first word, ended by a blank or one of "<>|". From a
//    DOS batch that is a program line (ParseProgramLine); from a launch batch a line that
//    begins with one of "<>|" is a shell line.
//  A first word in double quotes may hold blanks: "My Games\RUN.BAT" names a batch file.
ParsedCommand ParseCommand(std::string_view text, LineSource source);

// The words of a shell line that /bin/sh would run as one program with these words and nothing
// else: only letters, digits, blanks and "_./,:+@-", and a first word that is no keyword or
// built-in of the shell. Such a line can start its program directly, sparing a shell; for any
// other line, nothing.
std::optional<std::vector<std::string_view>> PlainCommandWords(std::string_view text);
// Whether `text` holds only the characters of a plain command line.
bool IsPlainText(std::string_view text);

// Whether the first word of a line starts veltro: its last name is VELTRO, VELTRO.EXE or
// VELTRO.COM in any case.
bool NamesVeltro(std::string_view word);

}  // namespace veltro::batch
