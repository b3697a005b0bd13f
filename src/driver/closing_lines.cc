/*
 * Turns the tallies of a finished run into sentences for the operator. closing_lines copies no
 * tally: it takes the counts through the references in RunAccount, adds the first line
 * unconditionally and then tests one count after another, so the order of the tests is the order
 * of the lines. The small helpers above it keep noun and verb in agreement with a count and spell
 * out the breakdowns by month and by letter. Nothing is printed here; the caller gets the lines as
 * text.
 */
#include "driver/closing_lines.h"

#include <cstdint>
#include <cstdio>

namespace ionomonth {
namespace {

// "1 record" or "12 records": `count` and the noun, in the plural where the count is not 1.
std::string counted(std::int64_t count, const std::string& noun) {
  // The plural is a bare "s", so a noun passed in must form its plural that way, and a phrase must
  // end in its noun: "damaged file" works, "file of records" would not.
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "was" or "were", as the count asks.
const char* verb(std::int64_t count) { return count == 1 ? " was" : " were"; }

// "2020-04: 476, 2020-05: 3".
std::string by_month(const FilingTally& filing) {
  std::string months;
  for (const auto& [month, count] : filing.other_months) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d-%02d", month.first, month.second);
    // The separator goes in front of each entry but the first, which is known by the text still
    // being empty.
    months += (months.empty() ? "" : ", ") + std::string(name) + ": " + std::to_string(count);
  }
  return months;
}

// "D: 3, E: 2, U: 0": each letter once, in the order given.
std::string by_letter(std::string_view letters, const LettersLeftOut& left_out) {
  std::string text;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char letter = letters[i];
    // find gives the first place of the letter, so a repeat is skipped: for "DED" the D at index 2
    // is found at 0, and the text names D and E once each.
    if (letters.find(letter) != i) continue;
    // The cast keeps the index from going negative where char is signed. A letter that left
    // nothing out is still shown, with 0.
    text += (text.empty() ? "" : ", ") + std::string(1, letter) + ": " +
            std::to_string(left_out.by_letter[static_cast<unsigned char>(letter)]);
  }
  return text;
}

// Adds up the records, not the months: 476 in one month and 3 in another give 479.
std::int64_t other_months(const FilingTally& filing) {
  std::int64_t records = 0;
  for (const auto& [month, count] : filing.other_months) records += count;
  return records;
}

}  // namespace

std::vector<std::string> closing_lines(const RunAccount& account) {
  const FilingTally& filing = account.filing;
  const auto cut = static_cast<std::int64_t>(account.input.cut_records.size());
  const auto passed_over = static_cast<std::int64_t>(account.input.passed_over.size());
  // A record cut by the end of its file is never handed on for filing, so it is added back here:
  // 477 filed and 1 cut are 478 read.
  const std::int64_t records = filing.records + cut;
  std::vector<std::string> lines = {counted(records, "record") + verb(records) + " read from " +
                                    counted(account.input.files_read, "file")};
  if (const std::int64_t count = other_months(filing); count > 0) {
    // The hint names the options that would write these months, so it is dropped once one of them
    // was given.
    lines.push_back(counted(count, "record") + (count == 1 ? " of another month" : " of other months") + verb(count) +
                    " left out: " + by_month(filing) +
                    (account.month_chosen ? "" : " (--month YYYY-MM or --each-month writes them)"));
  }
  if (const std::int64_t count = filing.impossible_times; count > 0) {
    lines.push_back(counted(count, "record") + " with an impossible date or time" + verb(count) + " left out");
  }
  if (cut > 0) lines.push_back(counted(cut, "record") + " cut short by the end of a file" + verb(cut) + " left out");
  if (const std::int64_t count = filing.days_full; count > 0) {
    lines.push_back(counted(count, "sounding") + verb(count) + " left out of days already full");
  }
  if (passed_over > 0) {
    lines.push_back(counted(passed_over, "file") + " holding no ionogram records" + verb(passed_over) + " passed over");
  }
  if (const std::int64_t count = account.input.twins_passed_over; count > 0) {
    lines.push_back(counted(count, "SAO.XML twin") + " of SAO files read" + verb(count) + " passed over");
  }
  if (const auto count = static_cast<std::int64_t>(account.input.damaged_files.size()); count > 0) {
    lines.push_back(counted(count, "damaged file") + verb(count) +
                    (count == 1 ? " left out from its damaged record on" : " left out from their damaged records on"));
  }
  if (const std::int64_t count = filing.distances_taken_as_3000; count > 0) {
    lines.push_back(counted(count, "distance") + " of 9999 or more" + verb(count) + " taken as 3000 km");
  }
  if (const std::int64_t count = account.soundings_of_other_constants; count > 0) {
    lines.push_back(counted(count, "stored sounding") +
                    (count == 1 ? " carries other constants than the header of its month"
                                : " carry other constants than the header of their month"));
  }
  // The pointer is null without --exclude-letters, so it must be tested before the count is read
  // through it.
  if (const LettersLeftOut* left_out = account.letters_left_out; left_out != nullptr && left_out->values > 0) {
    lines.push_back(counted(left_out->values, "value") + verb(left_out->values) +
                    " left out by --exclude-letters: " + by_letter(account.excluded_letters, *left_out));
  }
  return lines;
}

}  // namespace ionomonth
