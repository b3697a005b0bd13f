// The checks of the file names given as options, made before any file is opened: two of them that lead to one file,
// two outputs on standard output, an output that is an input file, the console input or in a folder named as an
// input, and standard input as the input of a run that would have to ask questions on it, make a bad command line.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "files/file_identity.h"
#include "files/input_files.h"
#include "outputs/names_given.h"

namespace ionomonth {

// The outputs that `given` names, in the order of the table of outputs, each name identified (identify_output).
[[nodiscard]] std::vector<OptionOutput> identify_option_outputs(const NamesGiven& given,
                                                                const StandardStreams& streams);

// Fails with a message naming both options, and exit status 2, when two of the file names that the options give
// (each file of `inputs`, which list_input_files made of the --input names, and each of `outputs`) lead to one file,
// when two of `outputs` name standard output, when one of them is the console input or a block device (a disk, which
// no output may write over), and when one is in a folder named by --input, whose files the next run would read. Names
// taken from the queue of file names or typed later are checked when they are named.
Status check_name_clashes(const InputList& inputs, const std::vector<OptionOutput>& outputs,
                          const StandardStreams& streams);

// Fails with a message, and exit status 2, when standard output or standard error writes an input file or a file in a
// folder named as an input (the console lines would go into the records), when one of `outputs` is the regular file
// or pipe of standard error, when an output on standard output would share its file or pipe with standard error (the
// console lines would mix into its bytes), and when "-" names standard output that was closed at the start.
Status check_standard_streams(const InputList& inputs, const std::vector<OptionOutput>& outputs,
                              const StandardStreams& streams);

// Fails, with exit status 2, when standard input is the input ("--input -") more than once, or of a run that would
// read an answer from the console: the dialogue's answers must then all come from options, and the log and the
// listing be named by options or by the arguments.
Status check_standard_input(const NamesGiven& given, const std::vector<InputFile>& inputs);

}  // namespace ionomonth
