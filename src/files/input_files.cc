#include "files/input_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "base/printable.h"
#include "files/folder_twins.h"

namespace ionomonth {
namespace {

// The regular files of `folder`, as list_input_files takes them, named "folder/file"; `folder_path` is where the
// folder is (identify_file). The SAO.XML twins of its text files that hold records are passed over, named in
// `twins_passed_over`.
Status list_folder(const std::string& folder, const std::filesystem::path& folder_path, RecordsTest holds_records,
                   std::vector<InputFile>& files, std::vector<std::string>& twins_passed_over) {
  std::error_code error;
  std::vector<std::pair<std::string, bool>> names;  // each file's name, and whether it is a symbolic link
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code kind;
    if (name.front() != '.' && entry->is_regular_file(kind)) names.emplace_back(name, entry->is_symlink(kind));
  }
  if (error) return Status::failure("cannot list the input folder " + printable(folder) + ": " + error.message());
  if (names.empty()) return usage_failure("the input folder " + printable(folder) + " holds no file to read");
  std::sort(names.begin(), names.end());
  const std::string prefix = folder.back() == '/' ? folder : folder + '/';
  std::vector<std::string> own_names(names.size());
  std::transform(names.begin(), names.end(), own_names.begin(), [](const auto& name) { return name.first; });
  const std::vector<std::size_t> twins = text_twins(own_names);
  std::map<std::size_t, bool> text_holds_records;  // by the text file's position, looked at once
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [name, link] = names[i];
    if (twins[i] != NO_TWIN) {
      const auto looked = text_holds_records.try_emplace(twins[i], false);
      if (looked.second) looked.first->second = holds_records(prefix + own_names[twins[i]]);
      if (looked.first->second) {
        twins_passed_over.push_back(prefix + name);
        continue;
      }
    }
    FileIdentity identity = identify_file_in(folder, folder_path, name);
    files.push_back({prefix + name, false, std::move(identity), true, link});
  }
  return {};
}

// Takes out of `files` every symbolic link of a folder that leads to a file that another of them reads, other than
// by such a link, or that an earlier such link reads.
void pass_over_second_names(std::vector<InputFile>& files) {
  FileIndex read;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].standard_input && !files[i].link_in_folder) read.add(files[i].identity, i);
  }
  FileIndex linked;
  std::vector<InputFile> kept;
  for (std::size_t i = 0; i < files.size(); ++i) {
    InputFile& file = files[i];
    if (file.link_in_folder) {
      if (read.find(file.identity) || linked.find(file.identity)) continue;
      linked.add(file.identity, i);
    }
    kept.push_back(std::move(file));
  }
  files = std::move(kept);
}

}  // namespace

const InputFolder* input_folder_holding(const std::vector<InputFolder>& folders, const FileIdentity& file) {
  if (folders.empty()) return nullptr;
  const FileIdentity place = identify_folder_of(file);
  const auto holding = std::find_if(folders.begin(), folders.end(), [&place](const InputFolder& folder) {
    return may_harm_each_other(place, folder.identity);
  });
  return holding != folders.end() ? &*holding : nullptr;
}

Status list_input_files(const std::vector<std::string>& names, RecordsTest holds_records, InputList& inputs) {
  inputs = {};
  for (const std::string& name : names) {
    if (name == "-") {
      inputs.files.push_back({std::string(STANDARD_INPUT_NAME), true, {}});
      continue;
    }
    FileIdentity identity = identify_file(name);
    if (identity.type() != S_IFDIR) {
      inputs.files.push_back({name, false, std::move(identity)});
      continue;
    }
    if (Status s = list_folder(name, identity.path, holds_records, inputs.files, inputs.twins_passed_over); !s.ok())
      return s;
    inputs.folders.push_back({name, std::move(identity)});
  }
  pass_over_second_names(inputs.files);
  return {};
}

}  // namespace ionomonth
