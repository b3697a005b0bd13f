#include "reader/sao_xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "reader/sao_xml_start.h"

namespace ionomonth {
namespace {

constexpr std::string_view RECORD_LIST = "SAORecordList";
constexpr std::string_view RECORD = "SAORecord";
constexpr std::string_view CHARACTERISTIC_LIST = "CharacteristicList";
constexpr std::string_view CHARACTERISTIC = "URSI";

// Whether the element's name is `wanted`. Names are compared only where an element of that name matters: a record
// holds a hundred elements and more.
bool named(const char* name, std::string_view wanted) noexcept { return xml_text_is(name, wanted); }

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const noexcept { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// The element handlers of one document, and where they stand in it.
class RecordParser {
 public:
  RecordParser(XML_Parser parser, IonogramRecord& record, const XmlRecordTaker& take, XmlReadError& error)
      : parser_(parser), record_(record), take_(take), error_(error) {}

  void start(const char* name, const char** attributes) {
    if (outcome_ != XmlReadResult::DOCUMENT) return;
    ++depth_;
    if (depth_ == 1) {
      start_root(name, attributes);
    } else if (record_depth_ == 0) {
      if (depth_ == 2 && in_list_ && named(name, RECORD)) begin_record(attributes);
    } else if (depth_ == record_depth_ + 1) {
      in_characteristics_ = named(name, CHARACTERISTIC_LIST);
    } else if (depth_ == record_depth_ + 2 && in_characteristics_ && named(name, CHARACTERISTIC)) {
      if (!current_.take_characteristic(attributes, error_.attribute)) stop(XmlReadResult::BAD_ATTRIBUTE);
    }
  }

  void end() {
    if (outcome_ != XmlReadResult::DOCUMENT) return;
    if (depth_ == record_depth_) finish_record();
    if (depth_ == record_depth_ + 1) in_characteristics_ = false;
    --depth_;
  }

  // What the handlers came to: DOCUMENT while nothing stopped them.
  [[nodiscard]] XmlReadResult outcome() const noexcept { return outcome_; }
  // Whether a record has begun and not ended.
  [[nodiscard]] bool inside_record() const noexcept { return record_depth_ != 0; }
  // Whether an SAORecord may begin where the parser stands: as the root, or as a child of an SAORecordList root.
  [[nodiscard]] bool where_a_record_begins() const noexcept { return depth_ == 0 || (depth_ == 1 && in_list_); }

 private:
  void start_root(const char* name, const char** attributes) {
    if (named(name, RECORD_LIST)) {
      in_list_ = true;
    } else if (named(name, RECORD)) {
      begin_record(attributes);
    } else {
      error_.words = name;
      stop(XmlReadResult::OTHER_ROOT);
    }
  }

  void begin_record(const char** attributes) {
    record_depth_ = depth_;
    in_characteristics_ = false;
    if (!current_.begin(attributes, error_.attribute)) stop(XmlReadResult::BAD_ATTRIBUTE);
  }

  void finish_record() {
    record_depth_ = 0;
    current_.place_coordinates(record_);
    if (!take_(current_.sounding())) stop(XmlReadResult::STOPPED);
  }

  // Stops the parser where it stands, which the error names.
  void stop(XmlReadResult outcome) {
    outcome_ = outcome;
    error_.line_number = static_cast<long>(XML_GetCurrentLineNumber(parser_));
    error_.column = static_cast<long>(XML_GetCurrentColumnNumber(parser_)) + 1;
    static_cast<void>(XML_StopParser(parser_, XML_FALSE));
  }

  XML_Parser parser_;
  IonogramRecord& record_;
  const XmlRecordTaker& take_;
  XmlReadError& error_;
  XmlReadResult outcome_ = XmlReadResult::DOCUMENT;
  int depth_ = 0;         // of the element open, 1 for the root
  int record_depth_ = 0;  // of the SAORecord open, 0 for none
  bool in_list_ = false;  // the root is an SAORecordList
  bool in_characteristics_ = false;
  SaoXmlRecord current_;
};

void XMLCALL on_start(void* user_data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<RecordParser*>(user_data)->start(name, attributes);
}

void XMLCALL on_end(void* user_data, const XML_Char* /*name*/) { static_cast<RecordParser*>(user_data)->end(); }

// Whether the parser's error, at the end of the input, says only that the document ended too soon.
bool ended_too_soon(XML_Error code) noexcept {
  return code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR ||
         code == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

// Whether the token that the end of the input left unclosed is the start tag of an SAORecord, whose name is whole.
bool cut_token_begins_a_record(XML_Parser parser) noexcept {
  int offset = 0, size = 0;
  const char* context = XML_GetInputContext(parser, &offset, &size);
  if (context == nullptr || offset < 0 || offset > size) return false;
  const std::string_view token(context + offset, static_cast<std::size_t>(size - offset));
  const std::string_view record = RECORD;
  if (!token.starts_with('<') || !token.substr(1).starts_with(record)) return false;
  const std::string_view after = token.substr(1 + record.size());
  return after.empty() || std::strchr(" \t\r\n/>", after.front()) != nullptr;
}

XmlReadResult parser_failure(XML_Parser parser, XmlReadError& error) {
  if (XML_GetErrorCode(parser) == XML_ERROR_NO_MEMORY) return XmlReadResult::OUT_OF_MEMORY;
  error.line_number = static_cast<long>(XML_GetCurrentLineNumber(parser));
  error.column = static_cast<long>(XML_GetCurrentColumnNumber(parser)) + 1;
  error.words = XML_ErrorString(XML_GetErrorCode(parser));
  return XmlReadResult::NOT_WELL_FORMED;
}

// The number of the document's last line (a last line without a newline counts), from where the parser stopped at
// the end of the input and the bytes that it holds from there to the end.
long last_line(XML_Parser parser) noexcept {
  auto line = static_cast<long>(XML_GetCurrentLineNumber(parser));
  bool at_line_start = XML_GetCurrentColumnNumber(parser) == 0;
  int offset = 0, size = 0;
  if (const char* context = XML_GetInputContext(parser, &offset, &size); context != nullptr && offset < size) {
    const std::string_view rest(context + offset, static_cast<std::size_t>(size - offset));
    line += static_cast<long>(std::count(rest.begin(), rest.end(), '\n'));
    at_line_start = rest.back() == '\n';
  }
  return at_line_start && line > 1 ? line - 1 : line;
}

// What the end of the input, which the parser found the document not done at, means for the records.
XmlReadResult end_too_soon(XML_Parser parser, const RecordParser& handlers, XmlReadError& error) {
  const bool cut = handlers.inside_record() || (XML_GetErrorCode(parser) == XML_ERROR_UNCLOSED_TOKEN &&
                                                handlers.where_a_record_begins() && cut_token_begins_a_record(parser));
  if (!cut) return XmlReadResult::DOCUMENT;
  error.line_number = last_line(parser);
  return XmlReadResult::RECORD_CUT;
}

}  // namespace

XmlReadResult read_sao_xml_records(LineSource& source, IonogramRecord& record, const XmlRecordTaker& take,
                                   XmlReadError& error) {
  if (!source.prefetch()) return XmlReadResult::READ_FAILED;
  const Parser parser(XML_ParserCreate(sao_xml_encoding(source.unread_bytes())));
  if (parser == nullptr) return XmlReadResult::OUT_OF_MEMORY;
  RecordParser handlers(parser.get(), record, take, error);
  XML_SetUserData(parser.get(), &handlers);
  XML_SetElementHandler(parser.get(), on_start, on_end);
  for (;;) {
    std::string_view bytes;
    const LineStatus status = source.next_bytes(bytes);
    if (status == LineStatus::READ_FAILED) return XmlReadResult::READ_FAILED;
    const bool last = status == LineStatus::END_OF_INPUT;
    const XML_Status parsed =
        XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), last ? XML_TRUE : XML_FALSE);
    if (handlers.outcome() != XmlReadResult::DOCUMENT) return handlers.outcome();
    if (parsed == XML_STATUS_ERROR) {
      if (last && ended_too_soon(XML_GetErrorCode(parser.get()))) return end_too_soon(parser.get(), handlers, error);
      return parser_failure(parser.get(), error);
    }
    if (last) return XmlReadResult::DOCUMENT;
  }
}

}  // namespace ionomonth
