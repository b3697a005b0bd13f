// Reads the records of an SAO.XML document, streaming: the document goes through expat a block at a time, so that
// memory does not grow with the file, and nothing is kept of the elements that the month does not take (system
// information, traces, profiles, whatever a station adds).
//
// The root is an SAORecordList, whose SAORecord children are the records, or a bare SAORecord; an SAORecord elsewhere,
// and every other element and attribute, is passed over, for real files differ from the schema in what they add and
// in its order. Each record is handed on at its end tag, with its coordinates placed in the caller's record first.
// The parser is told ISO-8859-1 where the document does not say its own encoding (reader/sao_xml_start.h).
#pragma once

#include <functional>
#include <string>

#include "reader/ionogram_record.h"
#include "reader/line_source.h"
#include "reader/record_sounding.h"
#include "reader/sao_xml_record.h"

namespace ionomonth {

enum class XmlReadResult : unsigned char {
  DOCUMENT,         // the input ended outside a record: every record was handed on
  RECORD_CUT,       // the input ended inside a record, which was not handed on
  BAD_ATTRIBUTE,    // an attribute that the month takes cannot be read; `error.attribute` says which
  OTHER_ROOT,       // the root element is neither an SAORecordList nor an SAORecord; `error.words` names it
  NOT_WELL_FORMED,  // the document is not well-formed XML; `error.words` are the parser's
  STOPPED,          // the record taker asked to stop
  READ_FAILED,      // the file system reported an error; the source's read_error() tells which
  OUT_OF_MEMORY,    // the parser could not have the memory it needed
};

// Where the reading stopped, and why.
struct XmlReadError {
  long line_number = 0;  // counted from 1; for RECORD_CUT the file's last line
  long column = 0;       // counted from 1, of the element that holds the attribute, or where the parser stopped
  XmlAttributeError attribute;
  std::string words;
};

// Receives each record's sounding, in the order of the document; returns false to stop the reading.
using XmlRecordTaker = std::function<bool(const RecordSounding&)>;

// Reads the document from `source`, from its first byte (nothing may have been handed out of it), handing each
// whole record to `take`. The records handed on before a stop stay handed on.
[[nodiscard]] XmlReadResult read_sao_xml_records(LineSource& source, IonogramRecord& record, const XmlRecordTaker& take,
                                                 XmlReadError& error);

}  // namespace ionomonth
