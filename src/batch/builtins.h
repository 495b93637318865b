#pragma once

#include "batch/batch_frame.h"
#include "batch/builtin_forms.h"

namespace veltro::batch {

// The built-in commands, each given the form its parser read.

// "echo": shows or switches the echo state, or writes its text (to a file, or fed to a shell
// command).
void RunBuiltIn(BatchFrame& frame, const EchoForm& form);
// A built-in without any of its forms: "Syntax error".
void RunBuiltIn(BatchFrame& frame, const SyntaxErrorForm& form);
// "pause": "Press any key to continue . . ." and a key.
void RunBuiltIn(BatchFrame& frame, const PauseForm& form);
// "rem": nothing.
void RunBuiltIn(BatchFrame& frame, const RemarkForm& form);
// "cls": clears a terminal; output to a file or a pipe gets nothing.
void RunBuiltIn(BatchFrame& frame, const ClearScreenForm& form);

// "goto": the batch goes on after the label line; a missing label ends it.
void RunBuiltIn(BatchFrame& frame, const GotoForm& form);
// "call": runs a batch and comes back; any other command runs as it would without CALL.
void RunBuiltIn(BatchFrame& frame, const CallForm& form);
// "if [not] exist|errorlevel|==": runs its command when the condition holds (does not).
void RunBuiltIn(BatchFrame& frame, const IfForm& form);
// "for %v in (set) do command": the command once for each word of the set, a word with "*" or
// "?" standing for the names of the files it matches.
void RunBuiltIn(BatchFrame& frame, const ForForm& form);
// "set NAME=value" sets or removes a variable of the environment; "set" lists them.
void RunBuiltIn(BatchFrame& frame, const SetForm& form);
// "shift": %1 becomes %0, %2 becomes %1, and so on.
void RunBuiltIn(BatchFrame& frame, const ShiftForm& form);
// "exit [status]": every batch ends, with the status when one is given.
void RunBuiltIn(BatchFrame& frame, const ExitForm& form);

// "cd" and "chdir": changes the current directory of a drive, or shows it.
void RunBuiltIn(BatchFrame& frame, const ChangeDirectoryForm& form);
// "del NAME..." and "erase": deletes the files named, "*" and "?" in the last name; folders
// never.
void RunBuiltIn(BatchFrame& frame, const DeleteForm& form);
// "type NAME...": the files' bytes as they are, to the console, to a file ("> FILE", ">> FILE")
// or to a shell command ("| sort").
void RunBuiltIn(BatchFrame& frame, const TypeForm& form);

// "copy A B", "copy *.TXT D:\BAK", "copy A+B C": copies files, or joins them into one, and
// says how many files it wrote ("        1 file(s) copied").
void RunBuiltIn(BatchFrame& frame, const CopyForm& form);
// "ren OLD NEW" and "rename": renames the files OLD names in their folder, "*" and "?" in NEW
// taking their characters ("ren *.OLD *.BAK").
void RunBuiltIn(BatchFrame& frame, const RenameForm& form);
// "md FOLDER" and "mkdir": makes the folder, whose parent must be there.
void RunBuiltIn(BatchFrame& frame, const MakeDirectoryForm& form);
// "rd FOLDER" and "rmdir": removes the empty folder, never the current one of its drive.
void RunBuiltIn(BatchFrame& frame, const RemoveDirectoryForm& form);

}  // namespace veltro::batch
