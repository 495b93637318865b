// The programs of the batch corpus, one binary under many names, built for POSIX and for
// Windows so that veltro-batch and cmd.exe run the same programs.
//  - Named VELTRO, it stands in for veltro and plays the user: each run takes the first line of
//    VELTRO.IN in the current folder (the rest is written back) and carries out its actions,
//    separated by tabs: "+NAME=L1|L2|..." writes the file NAME with those lines, each ended by
//    CR LF; "-NAME" deletes it. As veltro does, it writes them in the folder that
//    VELTRO_BATCH_FOLDER names when that is set (veltro-batch's private folder), else in the
//    current folder. It prints "[veltro ARGUMENTS]".
//  - Under any other name it is a program: it prints "[NAME ARGUMENTS] in FOLDER", the folder in
//    DOS form, and ends with the status that a first argument of digits gives.
// Byte 224 (CP437's alpha) in a name stands for the host's "α", as veltro maps it. On POSIX the
// variables CORPUS_DRIVE_A to CORPUS_DRIVE_Z name the folders of the drives.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr unsigned char kAlpha = 224;
constexpr const char* kAlphaUtf8 = "\xCE\xB1";
constexpr const char* kScript = "VELTRO.IN";
constexpr const char* kBatchFolderVariable = "VELTRO_BATCH_FOLDER";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A CP437 name as the host spells it, in UTF-8.
std::string HostName(const std::string& name) {
  std::string host;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) == kAlpha) {
      host += kAlphaUtf8;
    } else {
      host += c;
    }
  }
  return host;
}

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(length);
  return wide;
}

std::string Utf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(length > 0 ? length - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

FILE* Open(const std::string& name, const char* mode) {
  return _wfopen(Wide(HostName(name)).c_str(), Wide(mode).c_str());
}

void Remove(const std::string& name) {
  _wremove(Wide(HostName(name)).c_str());
}

// The arguments in UTF-8, after the program's name.
std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(words[i]));
  return arguments;
}

std::string ProgramName(char**) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string name = Utf8(path);
  return name.substr(name.find_last_of("\\/") + 1);
}

std::string Folder() {
  wchar_t path[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, path);
  return Utf8(path);
}
#else
FILE* Open(const std::string& name, const char* mode) {
  return std::fopen(HostName(name).c_str(), mode);
}

void Remove(const std::string& name) {
  std::remove(HostName(name).c_str());
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return {argv + 1, argv + argc};
}

std::string ProgramName(char** argv) {
  const std::string name = argv[0];
  return name.substr(name.find_last_of('/') + 1);
}

// The current folder in DOS form: the drive whose folder holds it, then its path below it.
std::string Folder() {
  char path[4096];
  if (getcwd(path, sizeof path) == nullptr) return "?";
  const std::string folder = path;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char* root = std::getenv((std::string("CORPUS_DRIVE_") + letter).c_str());
    if (root == nullptr) continue;
    const std::string prefix = root;
    if (folder.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = folder.substr(prefix.size());
    for (char& c : rest) c = c == '/' ? '\\' : c;
    return std::string(1, letter) + ":" + (rest.empty() ? "\\" : rest);
  }
  return folder;
}
#endif

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) joined += " " + word;
  return joined;
}

void WriteFile(const std::string& name, const std::string& lines) {
  FILE* file = Open(name, "wb");
  if (file == nullptr) return Print("stub: cannot write " + name + "\n");
  std::stringstream in(lines);
  std::string line;
  while (std::getline(in, line, '|')) std::fprintf(file, "%s\r\n", line.c_str());
  std::fclose(file);
}

// Where veltro writes the batch file `name`.
std::string BatchPath(const std::string& name) {
  const char* folder = std::getenv(kBatchFolderVariable);
  return folder != nullptr && *folder != '\0' ? std::string(folder) + "/" + name : name;
}

// One run of veltro: the first line of the script.
void PlayVeltro(const std::vector<std::string>& arguments) {
  Print("[veltro" + Joined(arguments) + "]\n");
  std::string script;
  if (FILE* in = Open(kScript, "rb")) {
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) script.append(buffer, got);
    std::fclose(in);
  }
  const size_t end = script.find('\n');
  std::string line = script.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (FILE* out = Open(kScript, "wb")) {
    const std::string rest = end == std::string::npos ? "" : script.substr(end + 1);
    std::fwrite(rest.data(), 1, rest.size(), out);
    std::fclose(out);
  }
  std::stringstream actions(line);
  std::string action;
  while (std::getline(actions, action, '\t')) {
    if (action.size() > 1 && action[0] == '-') Remove(BatchPath(action.substr(1)));
    const size_t equals = action.find('=');
    if (action.size() > 1 && action[0] == '+' && equals != std::string::npos) {
      WriteFile(BatchPath(action.substr(1, equals - 1)), action.substr(equals + 1));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = Arguments(argc, argv);
  const std::string name = Upper(ProgramName(argv));
  if (name.rfind("VELTRO", 0) == 0) {
    PlayVeltro(arguments);
    return 0;
  }
  Print("[" + name + Joined(arguments) + "] in " + Folder() + "\n");
  if (!arguments.empty() && !arguments[0].empty() &&
      arguments[0].find_first_not_of("0123456789") == std::string::npos) {
    return std::atoi(arguments[0].c_str());
  }
  return 0;
}
