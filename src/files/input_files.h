// The run's input as the input options name it: files, the regular files of folders, standard input, each looked at
// once, before any of them is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "files/file_identity.h"

namespace ionomonth {

// One file of the run's input.
struct InputFile {
  std::string name;  // as it is opened and as messages name it; a folder's file is the folder's name, "/", its own
  bool standard_input = false;  // "-" given as an input option: the program's standard input
  FileIdentity identity;        // found as it was listed; none for standard input
  // One of the files of a folder named as an input, which may hold more than records: read only when its first
  // record tells that it holds records (reader/first_record.h).
  bool in_a_folder = false;
  bool link_in_folder = false;  // a symbolic link among a folder's files, which may be a second name of another input
};

// A folder that an input option names.
struct InputFolder {
  std::string name;  // as the option gave it
  FileIdentity identity;
};

// What the input options name, each looked at once.
struct InputList {
  std::vector<InputFile> files;
  std::vector<InputFolder> folders;  // those of the names that are folders, in their order
  // The SAO.XML twins of the folders' text files that hold records, passed over (files/folder_twins.h).
  std::vector<std::string> twins_passed_over;
};

// The first of `folders` that holds `file` (identify_file of an output's name), whose files the next run would read
// as its input; nullptr when none does.
[[nodiscard]] const InputFolder* input_folder_holding(const std::vector<InputFolder>& folders,
                                                      const FileIdentity& file);

// What messages call standard input as an input file.
inline constexpr std::string_view STANDARD_INPUT_NAME = "(standard input)";

// Whether the file of a name holds ionogram records, as the reader tells (the caller's test): the input listing asks
// it of a folder's text file that has an SAO.XML twin.
using RecordsTest = bool (*)(const std::string& name);

// The files that the input options name, in their order, read one after another as one input: a file stands for
// itself; a folder for its regular files (symbolic links to regular files followed) in the byte order of their names,
// hidden files and anything else passed over, without descending into subfolders; "-" for standard input. A symbolic
// link of a folder that leads to a file that another input reads ("latest.SAO" beside the file it names) is a second
// name of that file, passed over too; two names of one file otherwise stay, for the check of clashing names. A
// folder's SAO.XML twin of a text file that holds records (`holds_records`) is passed over, named in
// inputs.twins_passed_over: the sounding is read from the text file (files/folder_twins.h). The names are those of the
// options, which have no surrounding blanks. Fails, with exit status 2, for a folder that holds no file to read, and
// with exit status 1 for a folder that cannot be listed; `inputs` is then partly filled.
Status list_input_files(const std::vector<std::string>& names, RecordsTest holds_records, InputList& inputs);

}  // namespace ionomonth
